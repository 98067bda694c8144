#include "qv/core/labels/count_text.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace qv::labels {
namespace {

TEST(CountText, Thousands) {
  struct Case {
    std::int64_t value;
    std::string_view text;
  };
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {999999, "999,999"},
      {1000000, "1,000,000"},
      {-1, "-1"},
      {-1000, "-1,000"},
      {-999999, "-999,999"},
      {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_thousands(c.value), c.text) << c.value;
  EXPECT_EQ(format_thousands_u64(std::numeric_limits<std::uint64_t>::max()),
            "18,446,744,073,709,551,615");
}

TEST(CountText, Count) {
  struct Case {
    std::int64_t count;
    std::string_view noun;
    std::string_view text;
  };
  const Case cases[] = {
      {1, "points", "1 point"},
      {1, "subs", "1 sub"},
      {1, "class", "1 class"},
      {1, "s", "1 s"},
      {1, "", "1 "},
      {1, " \t ", "1 "},
      {1, "  points  ", "1 point"},
      {1, "\u00a0points\u3000", "1 point"},  // non-ASCII white space is trimmed too
      {1, "points ", "1 point"},
      {2, "sub", "2 sub"},
      {0, "points", "0 points"},
      {-1, "points", "-1 points"},
      {12000, "points", "12,000 points"},
      {1, "boxes", "1 boxe"},  // only a final "s" is dropped, nothing smarter
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_count(c.count, c.noun), c.text) << c.count << " '" << c.noun << "'";
  }
}

TEST(CountText, CountPlain) {
  struct Case {
    std::uint64_t count;
    std::string_view text;
  };
  const Case cases[] = {
      {1, "1 point"},
      {0, "0 points"},
      {1500, "1500 points"},
      {std::numeric_limits<std::uint64_t>::max(), "18446744073709551615 points"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_count_plain(c.count, "point", "points"), c.text) << c.count;
  }
  EXPECT_EQ(format_count_plain(1, " thing ", "things"), "1  thing ");
}

}  // namespace
}  // namespace qv::labels
