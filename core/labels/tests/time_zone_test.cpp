#include "qv/core/labels/time_zone.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "utc.hpp"

namespace qv::labels {
namespace {

using testing::kMs;
using testing::utc;

TEST(TimeZone, SupportedNamesAreExact) {
  struct Case {
    std::string_view name;
    bool supported;
  };
  const Case cases[] = {
      {"UTC", true},
      {"Asia/Tokyo", true},
      {"Asia/Kolkata", true},
      {"Europe/London", true},
      {"Europe/Berlin", true},
      {"America/New_York", true},
      {"America/Chicago", true},
      {"America/Los_Angeles", true},
      {"Australia/Sydney", true},
      {"europe/london", false},
      {"Europe/London ", false},
      {" UTC", false},
      {"", false},
      {"GMT", false},
      {"Etc/UTC", false},
      {std::string_view("UTC\0", 4), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_supported_timezone(c.name), c.supported) << c.name;
    EXPECT_EQ(zone_offset_minutes(c.name, 0).has_value(), c.supported) << c.name;
  }
}

TEST(TimeZone, OffsetsAroundEachChange) {
  struct Case {
    std::string_view zone;
    std::int64_t at;
    std::int32_t offset;
  };
  const Case cases[] = {
      {"UTC", utc(2026, 7, 1), 0},
      {"Asia/Tokyo", utc(2026, 7, 1), 540},
      {"Asia/Kolkata", utc(1950, 1, 1), 330},
      // Last Sunday of March / October 2026: the 29th and the 25th.
      {"Europe/Berlin", utc(2026, 3, 29, 1) - kMs, 60},
      {"Europe/Berlin", utc(2026, 3, 29, 1), 120},
      {"Europe/Berlin", utc(2026, 10, 25, 1) - kMs, 120},
      {"Europe/Berlin", utc(2026, 10, 25, 1), 60},
      {"Europe/London", utc(2026, 3, 29, 1), 60},
      {"Europe/London", utc(2026, 10, 25, 1), 0},
      // March 1 and November 1 2026 are Sundays themselves.
      {"America/New_York", utc(2026, 3, 8, 7) - kMs, -300},
      {"America/New_York", utc(2026, 3, 8, 7), -240},
      {"America/New_York", utc(2026, 11, 1, 6) - kMs, -240},
      {"America/New_York", utc(2026, 11, 1, 6), -300},
      {"America/Chicago", utc(2026, 3, 8, 8) - kMs, -360},
      {"America/Chicago", utc(2026, 3, 8, 8), -300},
      {"America/Chicago", utc(2026, 11, 1, 7), -360},
      {"America/Los_Angeles", utc(2026, 3, 8, 10), -420},
      {"America/Los_Angeles", utc(2026, 11, 1, 9) - kMs, -420},
      {"America/Los_Angeles", utc(2026, 11, 1, 9), -480},
      // 2025: March 9 and November 2.
      {"America/New_York", utc(2025, 3, 9, 7) - kMs, -300},
      {"America/New_York", utc(2025, 3, 9, 7), -240},
      {"America/New_York", utc(2025, 11, 2, 6), -300},
      // Sydney's summer spans the new year; 2026 changes on Saturdays April 4 and October 3.
      {"Australia/Sydney", utc(2026, 1, 1), 660},
      {"Australia/Sydney", utc(2026, 4, 4, 16) - kMs, 660},
      {"Australia/Sydney", utc(2026, 4, 4, 16), 600},
      {"Australia/Sydney", utc(2026, 10, 3, 16) - kMs, 600},
      {"Australia/Sydney", utc(2026, 10, 3, 16), 660},
      {"Australia/Sydney", utc(2026, 12, 31, 23), 660},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zone_offset_minutes(c.zone, c.at), c.offset) << c.zone << " at " << c.at;
  }
}

TEST(TimeZone, ExtremeInstantsStillAnswer) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  for (std::string_view zone : {"Europe/Berlin", "America/New_York", "Australia/Sydney"}) {
    EXPECT_TRUE(zone_offset_minutes(zone, kMax).has_value()) << zone;
    EXPECT_TRUE(zone_offset_minutes(zone, kMin).has_value()) << zone;
  }
}

TEST(TimeZone, LastSundayOfMonth) {
  struct Case {
    std::int64_t year;
    unsigned month;
    CivilDate sunday;
  };
  const Case cases[] = {
      {2026, 3, {2026, 3, 29}},
      {2026, 10, {2026, 10, 25}},
      {2026, 5, {2026, 5, 31}},    // the last day is a Sunday
      {2026, 12, {2026, 12, 27}},  // the next month is in the next year
      {2024, 2, {2024, 2, 25}},
      {2020, 2, {2020, 2, 23}},
      {1969, 12, {1969, 12, 28}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(civil_from_days(last_sunday_of_month(c.year, c.month)), c.sunday)
        << c.year << "-" << c.month;
  }
}

}  // namespace
}  // namespace qv::labels
