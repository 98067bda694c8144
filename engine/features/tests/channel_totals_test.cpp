#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "feature_test.hpp"
#include "qv/engine/features/channel_totals_state.hpp"
#include "qv/log/capture.hpp"

namespace qv::engine {
namespace {

using diagnostics::ChannelTotalReason;
using diagnostics::ChannelTotalStatus;

ChannelTotal ok(std::uint64_t v, std::int64_t at = 1) {
  return ChannelTotal{v, ChannelTotalStatus::Ok, std::nullopt, false, false, at};
}

TEST(SameReading, OnlyTheTimeIsIgnored) {
  ChannelTotal no_value = ok(0);
  no_value.value.reset();
  ChannelTotal empty_reason = ok(0);
  empty_reason.reason = ChannelTotalReason::Hidden;
  ChannelTotal rounded = ok(5);
  rounded.rounded = true;
  ChannelTotal counted = ok(5);
  counted.since_connected = true;
  ChannelTotal errored = ok(5);
  errored.status = ChannelTotalStatus::Error;
  struct Case {
    const char* name;
    ChannelTotal a, b;
    bool same;
  };
  const std::vector<Case> cases = {
      {"only updated_at differs", ok(5, 1), ok(5, 999), true},
      {"value absent vs 0", no_value, ok(0), false},
      {"reason absent vs present", ok(0), empty_reason, false},
      {"rounded", ok(5), rounded, false},
      {"since_connected", ok(5), counted, false},
      {"status", ok(5), errored, false},
      {"value", ok(5), ok(6), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.same, same_reading(c.a, c.b)) << c.name;
    EXPECT_EQ(c.same, same_reading(c.b, c.a)) << c.name;
  }
}

TEST(ChannelTotalsState, ASaveIsDueForANewOrChangedReadingOrAnUnsavedKey) {
  ChannelTotalsState s;
  const TotalKey key{Platform::Twitch, ChannelMetric::Followers};
  EXPECT_TRUE(s.put(key, ok(5, 1)));    // none before
  EXPECT_FALSE(s.put(key, ok(5, 2)));   // only time moved
  EXPECT_EQ(2, s.get(key)->updated_at);  // but the new reading is kept
  EXPECT_TRUE(s.put(key, ok(6, 3)));
  EXPECT_TRUE(s.mark_unsaved(key));
  EXPECT_TRUE(s.put(key, ok(6, 4)));  // unchanged, but the last save failed
}

class SaveChannelTotalTest : public test::FeatureTest {
 protected:
  void save(TotalKey key) {
    run(save_channel_total(state_, db_, key, [this] { ++notified_; }));
  }
  ChannelTotalsState state_;
  int notified_ = 0;
};

TEST_F(SaveChannelTotalTest, WritesTheReadingCappedAtTheLargestStoredInteger) {
  const TotalKey key{Platform::YouTube, ChannelMetric::Followers};
  ChannelTotal big = ok(std::numeric_limits<std::uint64_t>::max(), 77);
  big.rounded = true;
  (void)state_.put(key, big);
  save(key);
  EXPECT_EQ(std::numeric_limits<std::int64_t>::max(),
            scalar("SELECT value FROM channel_totals WHERE platform = 'youtube' AND metric = 'followers'"));
  EXPECT_EQ(1, scalar("SELECT rounded FROM channel_totals"));
  EXPECT_EQ(77, scalar("SELECT updated_at FROM channel_totals"));
  EXPECT_EQ(0, notified_);
}

TEST_F(SaveChannelTotalTest, AKeyWithoutAReadingWritesNothingAndIsNoLongerUnsaved) {
  const TotalKey key{Platform::Kick, ChannelMetric::PaidSubs};
  (void)state_.mark_unsaved(key);
  save(key);
  EXPECT_FALSE(state_.is_unsaved(key));
  EXPECT_EQ(0, scalar("SELECT count(*) FROM channel_totals"));
}

TEST_F(SaveChannelTotalTest, FailuresAreLoggedEachTimeAndSignalledOnce) {
  const TotalKey key{Platform::Twitch, ChannelMetric::PaidSubs};
  (void)state_.put(key, ok(3));
  exec("ALTER TABLE channel_totals RENAME TO channel_totals_away");
  log::LogCapture logs(log::Level::warn);
  save(key);
  save(key);
  const auto warned = logs.with_message("couldn't save a channel total; trying again");
  ASSERT_EQ(2u, warned.size());
  EXPECT_EQ("quorvel_engine::channel_totals", warned[0].target);
  EXPECT_EQ("Twitch", warned[0].field("platform"));
  EXPECT_EQ("PaidSubs", warned[0].field("metric"));
  EXPECT_TRUE(warned[0].field("err").has_value());
  EXPECT_EQ(1, notified_);
  EXPECT_TRUE(state_.is_unsaved(key));
  EXPECT_EQ(3u, *state_.get(key)->value);  // overlays keep showing it

  exec("ALTER TABLE channel_totals_away RENAME TO channel_totals");
  save(key);
  EXPECT_FALSE(state_.is_unsaved(key));
  EXPECT_EQ(3, scalar("SELECT value FROM channel_totals WHERE platform = 'twitch' AND metric = 'paid_subs'"));
  EXPECT_EQ(1, notified_);
}

}  // namespace
}  // namespace qv::engine
