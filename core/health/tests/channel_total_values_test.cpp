#include "qv/core/health/channel_total_values.hpp"

#include <gtest/gtest.h>

namespace qv::health {
namespace {

TEST(ChannelTotalValues, FromReading) {
  const ChannelTotal count = channel_total_from_reading(TotalCount{1200, true}, 50);
  EXPECT_EQ(count, (ChannelTotal{1200, ChannelTotalStatus::Ok, std::nullopt, true, false, 50}));
  EXPECT_EQ(channel_total_from_reading(TotalHidden{}, 50),
            (ChannelTotal{std::nullopt, ChannelTotalStatus::Hidden, ChannelTotalReason::Hidden, false, false, 50}));
  EXPECT_EQ(channel_total_from_reading(TotalUnavailable{ChannelTotalReason::NeedsAffiliate}, 50),
            (ChannelTotal{std::nullopt, ChannelTotalStatus::Unavailable, ChannelTotalReason::NeedsAffiliate, false,
                          false, 50}));
}

TEST(ChannelTotalValues, AddSeen) {
  // A hidden or unavailable total cannot be counted on.
  EXPECT_EQ(channel_total_add_seen(channel_total_from_reading(TotalHidden{}, 1), 1, 2), std::nullopt);
  EXPECT_EQ(channel_total_add_seen(channel_total_from_reading(TotalUnavailable{}, 1), 1, 2), std::nullopt);

  // A failed read keeps its number, status and reason while follows arrive.
  const ChannelTotal failed =
      channel_total_with_error(channel_total_from_reading(TotalCount{120, false}, 10), ChannelTotalReason::Failed);
  const auto more = channel_total_add_seen(failed, 1, 99);
  ASSERT_TRUE(more);
  EXPECT_EQ(more->value, 121u);
  EXPECT_EQ(more->status, ChannelTotalStatus::Error);
  EXPECT_EQ(more->reason, ChannelTotalReason::Failed);
  EXPECT_EQ(more->updated_at, 10);  // read from the platform: the read time stays

  ChannelTotal counted = failed;
  counted.status = ChannelTotalStatus::Ok;
  counted.since_connected = true;
  counted.value = UINT64_MAX;
  const auto own = channel_total_add_seen(counted, 5, 99);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->value, UINT64_MAX);
  EXPECT_EQ(own->updated_at, 99);
}

}  // namespace
}  // namespace qv::health
