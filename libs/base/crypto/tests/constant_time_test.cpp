#include <gtest/gtest.h>
#include <qv/constant_time.hpp>

#include <string>

namespace {

TEST(ConstantTimeEqual, EqualOnlyForTheSameBytesAndLength) {
  const std::string token(64, 'a');
  struct Case {
    std::string_view a;
    std::string_view b;
    bool equal;
  };
  const Case cases[] = {
      {"", "", true},
      {token, token, true},
      {"abc", "abd", false},
      {"xbc", "abc", false},
      {"abc", "ab", false},
      {"", "a", false},
      // A zero byte must not pass for a missing one.
      {std::string_view("ab\0", 3), "ab", false},
      {"ab", std::string_view("ab\0", 3), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + std::string(c.b));
    EXPECT_EQ(qv::constant_time_equal(c.a, c.b), c.equal);
  }
}

}  // namespace
