#include "qv/text/ascii_case.hpp"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(AsciiCase, OnlyAsciiLettersChange) {
  EXPECT_EQ(ascii_lower("Hello_World-42 ÄÖ"), "hello_world-42 ÄÖ");
  EXPECT_EQ(ascii_upper("usd €"), "USD €");
  EXPECT_EQ(ascii_lower(""), "");
  // The bytes around the letter ranges stay.
  EXPECT_EQ(ascii_lower("@[`{"), "@[`{");
}

TEST(AsciiCase, EqualityIgnoresOnlyAsciiCase) {
  struct Case {
    std::string_view a, b;
    bool equal;
  };
  const Case cases[] = {
      {"!Join", "!join", true}, {"ÄB", "Äb", true}, {"Ä", "ä", false}, {"ab", "abc", false}, {"", "", true},
  };
  for (const Case& c : cases) EXPECT_EQ(ascii_iequal(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

}  // namespace
}  // namespace qv
