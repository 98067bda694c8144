// The sliding-window limiter and the audit gate against a test clock.
#include <gtest/gtest.h>

#include <string>

#include "qv/server/auth/audit_gate.hpp"
#include "qv/server/auth/rate_limiter.hpp"

namespace qv::server {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

const MonoTime t0 = MonoTime{} + std::chrono::hours(1);

TEST(RateLimiter, AllowsLimitThenAnswersRetryAfterOfTheOldest) {
  const RateLimiter limiter(120, seconds(60));
  EXPECT_FALSE(limiter.is_limited("k", t0));
  for (int i = 0; i < 120; ++i) {
    const auto d = limiter.hit("k", t0 + milliseconds(100 * i));
    ASSERT_TRUE(std::holds_alternative<RateAllowed>(d)) << i;
    EXPECT_EQ(std::get<RateAllowed>(d), (RateAllowed{120, static_cast<std::uint64_t>(119 - i)}));
  }
  // The oldest request is 11.9 s + 0.1 s old at 12 s: 48 s remain.
  EXPECT_EQ(limiter.hit("k", t0 + seconds(12)), RateDecision(RateLimited{120, 48}));
  EXPECT_TRUE(limiter.is_limited("k", t0 + seconds(12)));
  // Other keys are counted apart.
  EXPECT_EQ(limiter.hit("other", t0 + seconds(12)), RateDecision(RateAllowed{120, 119}));
}

TEST(RateLimiter, WindowEdges) {
  struct Case {
    milliseconds second_hit_after;
    RateDecision expected;
  };
  // Limit 1 per 60 s: the first hit at t0, the second later.
  const Case cases[] = {
      {milliseconds(0), RateLimited{1, 60}},      {milliseconds(1), RateLimited{1, 60}},      // 59.999 s rounds up
      {milliseconds(59'000), RateLimited{1, 1}},  {milliseconds(59'999), RateLimited{1, 1}},  // never below 1
      {milliseconds(60'000), RateAllowed{1, 0}},   // exactly a window old no longer counts
      {milliseconds(-5'000), RateLimited{1, 60}},  // a stamp in the future counts as fresh
  };
  for (const Case& c : cases) {
    const RateLimiter limiter(1, seconds(60));
    ASSERT_TRUE(std::holds_alternative<RateAllowed>(limiter.hit("k", t0)));
    EXPECT_EQ(limiter.hit("k", t0 + c.second_hit_after), c.expected) << c.second_hit_after.count();
  }
}

TEST(RateLimiter, LimitedHitsAreNotRecordedAndCopiesShareTheLog) {
  const RateLimiter limiter(2, seconds(60));
  const RateLimiter copy = limiter;
  (void)limiter.hit("k", t0);
  (void)copy.hit("k", t0 + seconds(30));
  for (int i = 0; i < 10; ++i) (void)limiter.hit("k", t0 + seconds(40));
  EXPECT_TRUE(copy.is_limited("k", t0 + seconds(59)));
  // Knocking while limited didn't stretch the wait: the first stamp leaves at 60 s.
  EXPECT_FALSE(copy.is_limited("k", t0 + seconds(60)));
  EXPECT_EQ(copy.hit("k", t0 + seconds(60)), RateDecision(RateAllowed{2, 0}));
}

TEST(RateLimiter, PrunesStaleKeysBeyond1024) {
  const RateLimiter limiter(1, seconds(60));
  for (int i = 0; i < 1100; ++i) (void)limiter.hit("old" + std::to_string(i), t0);
  EXPECT_EQ(limiter.key_count(), 1100U);
  // A new key after the window sweeps the stale ones; their counts were over anyway.
  (void)limiter.hit("new", t0 + seconds(61));
  EXPECT_EQ(limiter.key_count(), 1U);
  EXPECT_FALSE(limiter.is_limited("old1", t0 + seconds(61)));
  EXPECT_TRUE(limiter.is_limited("new", t0 + seconds(61)));
}

TEST(AuditGate, OncePerMinutePerKey) {
  const AuditGate gate;
  EXPECT_TRUE(gate.pass("a", t0));
  EXPECT_FALSE(gate.pass("a", t0 + seconds(1)));
  EXPECT_TRUE(gate.pass("b", t0 + seconds(1)));
  EXPECT_FALSE(gate.pass("a", t0 + milliseconds(59'999)));
  EXPECT_TRUE(gate.pass("a", t0 + seconds(60)));
}

}  // namespace
}  // namespace qv::server
