#include "qv/core/labels/month_bounds.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "utc.hpp"

namespace qv::labels {
namespace {

using testing::kMs;
using testing::utc;

TEST(MonthBounds, FixedOffset) {
  struct Case {
    std::int64_t now;
    std::int32_t offset;
    std::int64_t start;
    std::int64_t end;
  };
  const std::int64_t mid_dec = utc(2026, 12, 16, 13);
  const Case cases[] = {
      {mid_dec, 0, utc(2026, 12, 1), utc(2027, 1, 1)},
      {mid_dec, 330, utc(2026, 11, 30, 18, 30), utc(2026, 12, 31, 18, 30)},
      {mid_dec, -300, utc(2026, 12, 1, 5), utc(2027, 1, 1, 5)},
      // Out-of-range offsets clamp to -720 … +840.
      {mid_dec, 1000, utc(2026, 11, 30, 10), utc(2026, 12, 31, 10)},
      {mid_dec, 840, utc(2026, 11, 30, 10), utc(2026, 12, 31, 10)},
      {mid_dec, -900, utc(2026, 12, 1, 12), utc(2027, 1, 1, 12)},
      {mid_dec, -720, utc(2026, 12, 1, 12), utc(2027, 1, 1, 12)},
      // The offset moves the instant into the neighbouring month.
      {utc(2026, 12, 31, 23, 30), 330, utc(2026, 12, 31, 18, 30), utc(2027, 1, 31, 18, 30)},
      {utc(2027, 1, 1, 2), -300, utc(2026, 12, 1, 5), utc(2027, 1, 1, 5)},
      // Exactly at the start belongs to the month; one before does not.
      {utc(2026, 12, 1), 0, utc(2026, 12, 1), utc(2027, 1, 1)},
      {utc(2026, 12, 1) - kMs, 0, utc(2026, 11, 1), utc(2026, 12, 1)},
      // Before 1970, and February in leap and common century years.
      {-kMs, 0, utc(1969, 12, 1), utc(1970, 1, 1)},
      {utc(1900, 2, 28, 12), 0, utc(1900, 2, 1), utc(1900, 3, 1)},
      {utc(2000, 2, 29, 12), 0, utc(2000, 2, 1), utc(2000, 3, 1)},
      {utc(1600, 2, 10), 60, utc(1600, 1, 31, 23), utc(1600, 2, 29, 23)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(month_start_ms(c.now, c.offset), (MonthBounds{c.start, c.end}))
        << "now " << c.now << " offset " << c.offset;
  }
}

TEST(MonthBounds, NamedZone) {
  struct Case {
    std::int64_t now;
    std::optional<std::string_view> zone;
    std::int32_t fallback;
    std::int64_t start;
    std::int64_t end;
  };
  const Case cases[] = {
      // October holds the change back to GMT: it starts at BST midnight, ends at GMT midnight.
      {utc(2026, 10, 31, 23, 30), "Europe/London", 0, utc(2026, 9, 30, 23), utc(2026, 11, 1)},
      {utc(2026, 3, 15), "America/New_York", 0, utc(2026, 3, 1, 5), utc(2026, 4, 1, 4)},
      {utc(2026, 3, 15), "Australia/Sydney", 0, utc(2026, 2, 28, 13), utc(2026, 3, 31, 13)},
      {utc(2026, 10, 31, 23, 30), "Australia/Sydney", 0, utc(2026, 10, 31, 13),
       utc(2026, 11, 30, 13)},
      // April in Sydney: summer time ends inside the month, so it is an hour longer.
      {utc(2026, 4, 15), "Australia/Sydney", 0, utc(2026, 3, 31, 13), utc(2026, 4, 30, 14)},
      {utc(2026, 12, 31, 23, 30), "Asia/Kolkata", 0, utc(2026, 12, 31, 18, 30),
       utc(2027, 1, 31, 18, 30)},
      {utc(2026, 7, 4), "America/Los_Angeles", 0, utc(2026, 7, 1, 7), utc(2026, 8, 1, 7)},
      // Absent or unsupported names use the fixed fallback offset.
      {utc(2026, 10, 31, 23, 30), "europe/london", 0, utc(2026, 10, 1), utc(2026, 11, 1)},
      {utc(2026, 10, 31, 23, 30), "Europe/London ", 0, utc(2026, 10, 1), utc(2026, 11, 1)},
      {utc(2026, 12, 16), "Mars/Olympus", 330, utc(2026, 11, 30, 18, 30),
       utc(2026, 12, 31, 18, 30)},
      {utc(2026, 12, 16), std::nullopt, -300, utc(2026, 12, 1, 5), utc(2027, 1, 1, 5)},
      {utc(2026, 12, 16), std::nullopt, 5000, utc(2026, 11, 30, 10), utc(2026, 12, 31, 10)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(month_bounds_ms(c.now, c.zone, c.fallback), (MonthBounds{c.start, c.end}))
        << c.zone.value_or("(none)") << " at " << c.now;
  }
}

TEST(MonthBounds, ExtremeInstantsSaturate) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  for (std::int64_t now : {kMax, kMin}) {
    for (std::int32_t offset : {-720, 0, 840}) {
      const MonthBounds b = month_start_ms(now, offset);
      EXPECT_LT(b.start_ms, b.end_ms) << now << " " << offset;
    }
    for (std::string_view zone : {"Asia/Tokyo", "Europe/Berlin", "Australia/Sydney"}) {
      const MonthBounds b = month_bounds_ms(now, zone, 0);
      EXPECT_LT(b.start_ms, b.end_ms) << now << " " << zone;
    }
  }
}

}  // namespace
}  // namespace qv::labels
