#include "qv/core/events/chat_spike_detector.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

using Observation = ChatSpikeDetector::Observation;

// The 1-based positions, within a burst of `n` messages 1 ms apart, that reported a spike.
std::vector<int> burst(ChatSpikeDetector& d, std::int64_t at, int n, std::uint32_t factor, std::uint32_t minimum) {
  std::vector<int> spikes;
  for (int i = 0; i < n; ++i) {
    if (d.observe(at + i, factor, minimum).spike) spikes.push_back(i + 1);
  }
  return spikes;
}

// 4 messages per 30 seconds for 5 minutes, then a burst in the following half minute.
ChatSpikeDetector after_steady_chat() {
  ChatSpikeDetector d;
  for (std::int64_t t = 0; t < 300'000; t += 7'500) EXPECT_FALSE(d.observe(t, 3, 15).spike) << t;
  return d;
}

TEST(ChatSpikeDetector, SpikeAgainstTheUsualRate) {
  ChatSpikeDetector busy = after_steady_chat();
  EXPECT_EQ(burst(busy, 330'000, 15, 3, 15), std::vector<int>{15});
  ChatSpikeDetector calm = after_steady_chat();
  EXPECT_EQ(burst(calm, 330'000, 14, 3, 15), std::vector<int>{});
  // A higher factor asks for more than the minimum.
  ChatSpikeDetector picky = after_steady_chat();
  EXPECT_EQ(burst(picky, 330'000, 30, 6, 15), std::vector<int>{24});  // 6 x 3.89 = 23.3
}

TEST(ChatSpikeDetector, FirstMinuteNeverSpikes) {
  ChatSpikeDetector d;
  for (int i = 0; i < 500; ++i) ASSERT_FALSE(d.observe(i * 100, 2, 5).spike) << i;  // 50 s of flood
}

TEST(ChatSpikeDetector, QuietHistoryLetsTheMinimumDecide) {
  ChatSpikeDetector d;
  (void)d.observe(0, 3, 15);  // one old message starts the history
  EXPECT_EQ(burst(d, 120'000, 16, 3, 15), std::vector<int>{15});
  EXPECT_EQ(d.observe(120'100, 3, 15), (Observation{false, 17}));
}

TEST(ChatSpikeDetector, TwoMinutesBetweenReports) {
  ChatSpikeDetector d;
  (void)d.observe(0, 3, 5);
  EXPECT_EQ(burst(d, 100'000, 5, 3, 5), std::vector<int>{5});  // reported at 100,004
  EXPECT_EQ(burst(d, 190'000, 20, 3, 5), std::vector<int>{});  // 90 s later
  // The 90-second burst now counts in the usual rate (26 / 39 x 6 = 4), so 12 are needed.
  EXPECT_EQ(burst(d, 220'000, 30, 3, 5), std::vector<int>{12});
}

TEST(ChatSpikeDetector, ClockGoingBackChangesNothing) {
  ChatSpikeDetector d;
  (void)d.observe(0, 3, 1);
  (void)d.observe(70'000, 3, 1);
  EXPECT_EQ(d.observe(64'999, 3, 1), Observation{});
  EXPECT_EQ(d.observe(70'001, 3, 1).count, 2U);  // the stale message wasn't counted
}

TEST(ChatSpikeDetector, NegativeTimesUseFloorSlots) {
  ChatSpikeDetector d;
  (void)d.observe(-1, 3, 1);                          // slot -1
  EXPECT_EQ(d.observe(-5'000, 3, 1).count, 2U);       // same slot -1
  EXPECT_EQ(d.observe(-5'001, 3, 1), Observation{});  // slot -2 is older
}

}  // namespace
}  // namespace qv
