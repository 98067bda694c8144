#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "qv/time.hpp"

namespace {

using namespace std::chrono_literals;

TEST(Time, UnixMsFromRealtimeReading) {
  struct Case {
    std::timespec ts;
    std::int64_t ms;
  };
  const Case cases[] = {
      {{0, 0}, 0},
      {{-1, 999'999'999}, 0},  // just before 1970
      {{-86400, 0}, 0},
      {{1, 999'999'999}, 1999},  // sub-second part truncates
      {{1'700'000'000, 123'456'789}, 1'700'000'000'123},
      {{INT64_MAX / 1000, 0}, INT64_MAX / 1000 * 1000},
      {{INT64_MAX / 1000 + 1, 0}, INT64_MAX},  // saturates
      {{INT64_MAX, 999'999'999}, INT64_MAX},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qv::unix_ms_from_timespec(c.ts), c.ms) << c.ts.tv_sec << "." << c.ts.tv_nsec;
  }
  EXPECT_EQ(qv::unix_ms_from(std::chrono::system_clock::time_point(-1ms)), 0);
  EXPECT_GT(qv::now_ms(), 1'600'000'000'000);
}

TEST(Time, InstantArithmeticSaturates) {
  const auto max = qv::Instant::from_nanos(INT64_MAX);
  const auto min = qv::Instant::from_nanos(INT64_MIN);
  EXPECT_EQ((max + 1ns).nanos(), INT64_MAX);
  EXPECT_EQ((min - 1ns).nanos(), INT64_MIN);
  EXPECT_EQ(max - min, std::chrono::nanoseconds(INT64_MAX));
  const auto a = qv::Instant::from_nanos(5);
  const auto b = qv::Instant::from_nanos(12);
  EXPECT_EQ(b.since(a), 7ns);
  EXPECT_EQ(a.since(b), 0ns);  // never negative
  EXPECT_EQ(a - b, -7ns);
  const auto first = qv::Instant::now();
  EXPECT_LE(first, qv::Instant::now());
}

TEST(Time, ManualClockMovesOnlyWhenTold) {
  qv::ManualClock clock(qv::Instant::from_nanos(100), 5'000);
  const qv::Clock& c = clock;
  EXPECT_EQ(c.now().nanos(), 100);
  EXPECT_EQ(c.now_ms(), 5'000);
  clock.advance(1500ms);
  EXPECT_EQ(c.now().nanos(), 100 + 1'500'000'000);
  EXPECT_EQ(c.now_ms(), 6'500);
  clock.set_now_ms(-3);
  EXPECT_EQ(c.now_ms(), -3);
}

TEST(Time, MediaClockStartsAtOneSecond) {
  const auto start = qv::Instant::from_nanos(1'000);
  struct Case {
    std::int64_t now_ns;
    std::uint64_t media;
  };
  const Case cases[] = {
      {1'000, 1'000'000'000},
      {999, 1'000'000'000},  // before the start
      {INT64_MIN, 1'000'000'000},
      {1'001, 1'000'000'001},
      {INT64_MAX, static_cast<std::uint64_t>(INT64_MAX) - 1'000 + 1'000'000'000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qv::media_clock_at(start, qv::Instant::from_nanos(c.now_ns)), c.media) << c.now_ns;
  }
  const auto first = qv::media_clock_now();
  EXPECT_GE(first, 1'000'000'000u);
  EXPECT_GE(qv::media_clock_now(), first);
}

TEST(Time, CivilDaysRoundTrip) {
  struct Case {
    qv::CivilDate date;
    std::int64_t days;
    unsigned weekday;
  };
  const Case cases[] = {
      {{1970, 1, 1}, 0, 4},
      {{1969, 12, 31}, -1, 3},
      {{2000, 2, 29}, 11016, 2},
      {{2000, 3, 1}, 11017, 3},
      {{1900, 3, 1}, -25508, 4},
      {{2024, 12, 31}, 20088, 2},
      {{0, 3, 1}, -719468, 3},
      {{-1, 12, 31}, -719529, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qv::days_from_civil(c.date), c.days) << c.date.year << "-" << c.date.month << "-" << c.date.day;
    EXPECT_EQ(qv::civil_from_days(c.days), c.date) << c.days;
    EXPECT_EQ(qv::weekday_from_days(c.days), c.weekday) << c.days;
  }
  EXPECT_EQ(qv::days_in_month(1900, 2), 28u);
  EXPECT_EQ(qv::days_in_month(2000, 2), 29u);
  EXPECT_EQ(qv::days_in_month(2023, 13), 0u);
}

TEST(Time, UtcFormatting) {
  struct Case {
    std::int64_t ms;
    std::string text;
  };
  const Case cases[] = {
      {0, "1970-01-01T00:00:00.000Z"},
      {-1, "1969-12-31T23:59:59.999Z"},
      {951'782'400'123, "2000-02-29T00:00:00.123Z"},
      {1'714'566'896'789, "2024-05-01T12:34:56.789Z"},
      {253'402'300'799'999, "9999-12-31T23:59:59.999Z"},
  };
  for (const auto& c : cases) EXPECT_EQ(qv::format_utc_ms(c.ms), c.text) << c.ms;
  EXPECT_EQ(qv::format_utc_us(1'714'566'896'000'042), "2024-05-01T12:34:56.000042Z");
  EXPECT_EQ(qv::format_utc_seconds(1'714'566'896), "2024-05-01T12:34:56Z");
  EXPECT_EQ(qv::unix_seconds_from_civil(qv::civil_from_unix_seconds(-12'345'678)), -12'345'678);
}

// Sets TZ for one test and puts the old value back.
class ScopedTz {
 public:
  explicit ScopedTz(const char* tz) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ScopedTz() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

TEST(Time, LocalTimeAndEnglishNames) {
  ScopedTz tz("America/New_York");
  // 2024-07-04T16:05:09Z is 12:05:09 EDT, a Thursday.
  const std::int64_t t = 1'720'109'109;
  const auto local = qv::local_time_at(t);
  ASSERT_TRUE(local.has_value());
  EXPECT_EQ(local->civil, (qv::CivilDateTime{{2024, 7, 4}, 12, 5, 9}));
  EXPECT_EQ(local->weekday, 4u);
  EXPECT_EQ(local->utc_offset_seconds, -4 * 3600);
  EXPECT_EQ(qv::format_local(t, "%A %d %B %Y %H-%M-%S"), "Thursday 04 July 2024 12-05-09");
}

TEST(Time, LocalToInstantTakesTheEarlierOfTwo) {
  ScopedTz tz("America/New_York");
  struct Case {
    qv::CivilDateTime local;
    std::int64_t unix_secs;
  };
  const Case cases[] = {
      {{{2024, 7, 4}, 12, 5, 9}, 1'720'109'109},
      // 01:30 happens twice on 2024-11-03; the EDT one comes first.
      {{{2024, 11, 3}, 1, 30, 0}, 1'730'611'800},
      // 02:30 never happens on 2024-03-10; clocks jump at 07:00 UTC.
      {{{2024, 3, 10}, 2, 30, 0}, 1'710'054'000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(qv::local_to_unix_seconds(c.local), c.unix_secs) << c.local.date.month << "/" << c.local.date.day;
  }
  EXPECT_EQ(qv::local_to_unix_seconds({{2023, 2, 29}, 0, 0, 0}), std::nullopt);
}

}  // namespace
