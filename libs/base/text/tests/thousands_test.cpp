#include <qv/text/thousands.hpp>

#include <gtest/gtest.h>

#include <limits>

namespace qv {
namespace {

TEST(Thousands, GroupsUnsigned) {
  struct Case {
    std::uint64_t value;
    const char* expected;
  };
  const Case cases[] = {
      {0, "0"},           {999, "999"},     {1000, "1,000"}, {999999, "999,999"}, {1000000, "1,000,000"},
      {1234567, "1,234,567"}, {std::numeric_limits<std::uint64_t>::max(), "18,446,744,073,709,551,615"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_thousands_u64(c.value), c.expected);
}

TEST(Thousands, GroupsSigned) {
  struct Case {
    std::int64_t value;
    const char* expected;
  };
  const Case cases[] = {
      {0, "0"},
      {1200, "1,200"},
      {-1, "-1"},
      {-1000, "-1,000"},
      {-999999, "-999,999"},
      {-1234, "-1,234"},
      {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
      {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_thousands(c.value), c.expected);
}

}  // namespace
}  // namespace qv
