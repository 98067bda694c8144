#include "qv/log/limiters.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "qv/log/capture.hpp"
#include "qv/log/noise_limit.hpp"

namespace {

using namespace std::chrono_literals;
using qv::log::Level;

TEST(LogLimiters, Pow2CounterLetsPowersOfTwoThrough) {
  qv::log::Pow2Counter counter;
  std::vector<std::uint64_t> passed;
  for (int i = 0; i < 20; ++i) {
    if (auto n = counter.hit()) passed.push_back(*n);
  }
  EXPECT_EQ(passed, (std::vector<std::uint64_t>{1, 2, 4, 8, 16}));
  EXPECT_EQ(counter.count(), 20u);
}

TEST(LogLimiters, IntervalGatePassesOncePerIntervalWithTheHeldBackCount) {
  qv::ManualClock clock;
  qv::log::IntervalGate gate(5s, clock);
  struct Step {
    std::chrono::nanoseconds advance;
    std::optional<std::uint64_t> result;
  };
  const Step steps[] = {
      {0s, 0},  // the first always passes
      {1s, std::nullopt},
      {3s, std::nullopt},
      {999ms, std::nullopt},
      {1ms, 3},  // exactly 5 s after the last one that passed
      {4999ms, std::nullopt},
      {10s, 1},
  };
  int i = 0;
  for (const auto& s : steps) {
    clock.advance(s.advance);
    EXPECT_EQ(gate.pass(), s.result) << "step " << i++;
  }
}

TEST(LogLimiters, RecentWarningsForgetTheOldestAfter256) {
  qv::log::RecentWarnings recent;
  EXPECT_TRUE(recent.admit("left out: filters"));
  EXPECT_FALSE(recent.admit("left out: filters"));
  for (int i = 1; i < 256; ++i) EXPECT_TRUE(recent.admit("text " + std::to_string(i)));
  EXPECT_FALSE(recent.admit("left out: filters"));  // still among the 256
  EXPECT_TRUE(recent.admit("text 256"));            // the 257th pushes the first out
  EXPECT_TRUE(recent.admit("left out: filters"));
}

TEST(LogLimiters, WarnOnceLogsATextOnce) {
  qv::log::LogCapture capture;
  qv::log::warn_once("quorvel_studio::stage", "the recording starts without filters: Quorcore doesn't take them");
  qv::log::warn_once("quorvel_studio::stage", "the recording starts without filters: Quorcore doesn't take them");
  const auto records = capture.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].level, Level::warn);
  EXPECT_EQ(records[0].target, "quorvel_studio::stage");
}

TEST(LogLimiters, FailureStreakWarnsFirstThenDebugsUntilASuccess) {
  qv::log::LogCapture capture;
  qv::log::FailureStreak streak;
  auto fail = [&] {
    streak.failed("quorvel_engine::viewers", "viewer count poll failed", "viewer count poll still failing",
                  {{"platform", "twitch"}, {"delay_s", 60}});
  };
  fail();
  fail();
  fail();
  streak.succeeded();
  fail();
  struct Expected {
    Level level;
    const char* message;
  };
  const Expected expected[] = {{Level::warn, "viewer count poll failed"},
                               {Level::debug, "viewer count poll still failing"},
                               {Level::debug, "viewer count poll still failing"},
                               {Level::warn, "viewer count poll failed"}};
  const auto records = capture.records();
  ASSERT_EQ(records.size(), std::size(expected));
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].level, expected[i].level) << i;
    EXPECT_EQ(records[i].message, expected[i].message) << i;
    EXPECT_EQ(records[i].field("delay_s"), "60") << i;
  }
}

TEST(NoiseWarningLimit, KeepsOneClippingWarningAMinute) {
  qv::ManualClock clock;
  qv::log::NoiseWarningLimit limit(clock);
  struct Step {
    std::chrono::nanoseconds advance;
    Level level;
    const char* target;
    bool admitted;
  };
  const Step steps[] = {
      {0s, Level::warn, "df::tract", true},
      {1s, Level::warn, "df::tract", false},
      {1s, Level::warn, "dfx", false},  // every target starting with "df"
      {1s, Level::info, "df::tract", true},   // only warnings are limited
      {1s, Level::error, "df::tract", true},
      {1s, Level::warn, "quorvel_audio", true},
      {54s, Level::warn, "df::tract", false},  // 59 s after the last one let through
      {1s, Level::warn, "df::tract", true},    // 60 s
      {1s, Level::warn, "df", false},
  };
  int i = 0;
  for (const auto& s : steps) {
    clock.advance(s.advance);
    EXPECT_EQ(limit.admit(s.level, s.target), s.admitted) << "step " << i++;
  }
  EXPECT_EQ(limit.take_left_out(), 4u);
  EXPECT_EQ(limit.take_left_out(), 0u);
}

TEST(NoiseWarningLimit, ReportIsOneInfoRecordAndNothingWhenQuiet) {
  qv::ManualClock clock;
  qv::log::NoiseWarningLimit limit(clock);
  qv::log::LogCapture capture;
  qv::log::report_left_out(limit);  // a minute without dropped warnings
  EXPECT_TRUE(capture.records().empty());

  for (int i = 0; i < 6; ++i) (void)limit.admit(Level::warn, "df::tract");
  qv::log::report_left_out(limit);
  const auto records = capture.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].level, Level::info);
  EXPECT_EQ(records[0].target, "quorvel::log_limit");
  EXPECT_EQ(records[0].message, "the noise removal reported possible clipping (one warning a minute is kept)");
  EXPECT_EQ(records[0].field("left_out"), "5");
}

TEST(NoiseWarningLimit, TheLoggerAppliesTheProcessLimit) {
  qv::log::LogCapture capture;
  (void)qv::log::process_noise_limit().take_left_out();  // drops counted by earlier tests
  for (int i = 0; i < 3; ++i) qv::log::warn("df::tract", "possible clipping");
  const auto kept = capture.records().size();
  EXPECT_LE(kept, 1u);
  EXPECT_EQ(kept + qv::log::process_noise_limit().take_left_out(), 3u);
}

}  // namespace
