#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "feature_test.hpp"
#include "qv/engine/features/stream_labels.hpp"
#include "qv/log/capture.hpp"
#include "qv/store/events/event_log.hpp"

namespace qv::engine {
namespace {

constexpr std::int64_t kMonthStart = 1'767'225'600'000;  // 2026-01-01 00:00 UTC

Actor who(const std::string& name) {
  Actor a;
  a.id = name;
  a.login = name;
  a.display_name = name;
  return a;
}

Event event(const std::string& id, EventKind kind, std::int64_t at, std::optional<std::string> source = {}) {
  Event e;
  e.id = id;
  e.platform = Platform::Twitch;
  e.source_id = std::move(source);
  e.occurred_at = at;
  e.received_at = at;
  e.kind = std::move(kind);
  return e;
}

Event follow(const std::string& id, std::int64_t at) { return event(id, kinds::Follow{who(id)}, at); }

Event tip(const std::string& id, const std::string& name, std::int64_t at) {
  kinds::Tip t;
  t.actor = who(name);
  t.money = Money{500, "USD"};
  t.status = PaymentStatus::Captured;
  t.payment_ref = id;
  Event e = event(id, t, at, id);
  e.platform = Platform::Tips;
  return e;
}

boost::asio::awaitable<void> count_update(std::shared_ptr<std::vector<std::string>> seen, Event e) {
  seen->push_back(e.id);
  co_return;
}

class StreamLabelsTest : public test::FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    clock_.set_now_ms(kMonthStart + 30 * 60'000);  // 00:30 on the first of the month
  }
  void store(const Event& e) { ASSERT_TRUE(store::insert_event(*db_, e)); }
  void feed(Event e) {
    auto seen = updated_;
    run(labels_on_event(state_, db_, std::move(e), clock_, [seen](Event ev) { return count_update(seen, ev); }));
  }
  const StreamLabels& labels() { return state_.labels; }

  ManualClock clock_;
  StreamLabelsState state_;
  std::shared_ptr<std::vector<std::string>> updated_ = std::make_shared<std::vector<std::string>>();
};

TEST_F(StreamLabelsTest, TheFirstEventIsCountedOnceEverywhere) {
  store(follow("before-month", kMonthStart - 1));
  const Event first = follow("ann", kMonthStart + 60'000);
  store(first);
  feed(first);
  ASSERT_TRUE(labels().hydrated);
  EXPECT_EQ(2u, labels().alltime.follows);
  ASSERT_EQ(1u, labels().monthly.count(MonthZone{}));
  const MonthlyTally& month = labels().monthly.at(MonthZone{});
  EXPECT_EQ(kMonthStart, month.start_ms);
  EXPECT_EQ(1u, month.counts.follows);  // only since 00:00 UTC today
  EXPECT_EQ(1u, labels().session.follows);
  EXPECT_EQ(std::optional<std::string>("ann"), labels().latest.latest_follower);
  EXPECT_EQ(1u, labels().trains.count(HypeTrainSettings{}));

  const Event second = follow("bob", kMonthStart + 120'000);
  store(second);
  feed(second);
  EXPECT_EQ(3u, labels().alltime.follows);
  EXPECT_EQ(2u, labels().monthly.at(MonthZone{}).counts.follows);
  EXPECT_EQ(2u, labels().session.follows);
  EXPECT_EQ((std::vector<std::string>{"ann", "bob"}), *updated_);
}

TEST_F(StreamLabelsTest, WithTheStoreFailingEachEventRetriesAndStillCountsTheSession) {
  exec("ALTER TABLE events RENAME TO events_away");
  log::LogCapture logs(log::Level::warn);
  feed(follow("ann", kMonthStart));
  feed(follow("bob", kMonthStart));
  EXPECT_EQ(2u, logs.with_message("couldn't hydrate local stream labels from store").size());
  EXPECT_FALSE(labels().hydrated);
  EXPECT_EQ(2u, labels().session.follows);
  EXPECT_EQ(0u, labels().alltime.follows);
  EXPECT_EQ(2u, updated_->size());

  exec("ALTER TABLE events_away RENAME TO events");
  feed(follow("cat", kMonthStart));
  EXPECT_TRUE(labels().hydrated);
}

TEST_F(StreamLabelsTest, AReversedLatestTipFallsBackToTheOneBefore) {
  store(tip("t1", "first", kMonthStart));
  store(tip("t2", "second", kMonthStart + 1));
  run(hydrate_stream_labels(state_, db_, clock_));
  ASSERT_TRUE(labels().latest.latest_tip);
  EXPECT_EQ("second", labels().latest.latest_tip->name);

  kinds::Reversal r;
  r.original_source_id = "t2";
  Event reversal = event("r1", r, kMonthStart + 2, "r1");
  reversal.platform = Platform::Tips;
  store(reversal);
  feed(reversal);
  ASSERT_TRUE(labels().latest.latest_tip);
  EXPECT_EQ("first", labels().latest.latest_tip->name);
}

TEST_F(StreamLabelsTest, AHiddenEventChangesNothingButIsPassedOn) {
  run(hydrate_stream_labels(state_, db_, clock_));
  Event hidden = follow("ann", kMonthStart);
  hidden.hidden = true;
  feed(hidden);
  EXPECT_EQ(0u, labels().session.follows);
  EXPECT_EQ(0u, labels().alltime.follows);
  EXPECT_FALSE(labels().latest.latest_follower);
  EXPECT_EQ((std::vector<std::string>{"ann"}), *updated_);
}

}  // namespace
}  // namespace qv::engine
