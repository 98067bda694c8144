#include <gtest/gtest.h>

#include "intake_fixture.hpp"
#include "qv/core/bot/goal.hpp"
#include "qv/connector/testkit/fake_connector.hpp"
#include "qv/core/engage/poll.hpp"
#include "qv/engine/intake/channel_total_counts.hpp"
#include "qv/engine/intake/payment_reversal.hpp"
#include "qv/store/accounts/accounts.hpp"
#include "qv/store/events/goals.hpp"
#include "qv/time/wall.hpp"

namespace qv::engine::test {
namespace {

Event captured_tip(const std::string& reference, std::string name, std::int64_t minor) {
  kinds::Tip tip;
  tip.actor = viewer(Platform::Tips, std::nullopt, std::move(name));
  tip.money = Money{minor, "USD"};
  tip.payment_ref = reference;
  tip.status = PaymentStatus::Captured;
  return event_of(Platform::Tips, std::move(tip), reference);
}

Event reversal_of(const std::string& original, const std::string& source, ReversalReason reason) {
  return event_of(Platform::Tips, kinds::Reversal{original, reason}, source);
}

// A captured tip whose refund or dispute is already in the log is dropped before it is
// stored or published; otherwise it goes through.
TEST_F(IntakeTest, CapturedTipAfterItsRefundIsDropped) {
  struct Case {
    const char* reference;
    std::optional<std::string> earlier;  // source id of a stored tips-platform event
    bool stored;
  };
  const Case cases[] = {
      {"pay-1", std::nullopt, true},
      {"pay-2", "refund#pay-2", false},
      {"pay-3", "dispute#pay-3", false},
      {"pay-4", "refund#pay-other", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reference);
    if (c.earlier) ingest(reversal_of(c.reference, *c.earlier, ReversalReason::Refund));
    auto texts = engine.subscribe_text();
    ingest(captured_tip(c.reference, "Ann", 500));
    const auto sent = drain(texts);
    EXPECT_EQ(count_rows(std::string("SELECT COUNT(*) FROM events WHERE source_id = '") + c.reference + "'"),
              c.stored ? 1 : 0);
    EXPECT_EQ(count_containing(sent, "\"type\":\"event\""), c.stored ? 1u : 0u);
  }
}

// A pending delivery and the captured one are two events of one payment.
TEST_F(IntakeTest, EachTipStatusIsStoredUnderItsOwnKey) {
  Event pending = captured_tip("pay-7", "Ann", 500);
  std::get<kinds::Tip>(pending.kind).status = PaymentStatus::Pending;
  ingest(pending);
  ingest(captured_tip("pay-7", "Ann", 500));
  EXPECT_EQ(count_rows("SELECT COUNT(*) FROM events WHERE source_id = 'pending#pay-7'"), 1);
  EXPECT_EQ(count_rows("SELECT COUNT(*) FROM events WHERE source_id = 'pay-7'"), 1);
}

class ReversalTest : public IntakeTest {
 protected:
  void SetUp() override {
    bot::Goal goal;
    goal.id = "g1";
    goal.title = "Mic";
    goal.kind = bot::GoalKind::Tips;
    goal.target = 10'000;
    goal.currency = "USD";
    ASSERT_TRUE(store::save_goal(*engine.db(), goal));
    tip = captured_tip("pay-9", "Ann", 500);
    ingest(tip);
    auto counted = store::count_contribution(*engine.db(), "g1", Platform::Tips, "pay-9", 500);
    ASSERT_TRUE(counted && *counted);
    auto config = engine.write_pipeline_state();
    config->bot.goals = {**counted};
    EXPECT_TRUE(config->session.credits.add_event(tip));
  }

  [[nodiscard]] std::int64_t goal_current() { return engine.read_pipeline_state()->bot.goals.at(0).current; }

  Event tip;
};

// The reversal takes the payment off the goal, the supporters and the credits, and tells
// the streamer; a second reversal of the same payment changes nothing but the notice.
TEST_F(ReversalTest, ReversalUndoesThePaymentOnce) {
  auto texts = engine.subscribe_text();
  ingest(reversal_of("pay-9", "rev-1", ReversalReason::Chargeback));
  auto sent = drain(texts);
  EXPECT_EQ(goal_current(), 0);
  EXPECT_EQ(services->count("publish_goals"), 1u);
  EXPECT_EQ(services->count("publish_credits"), 1u);
  EXPECT_EQ(services->count("take_back_support:Ann:500"), 1u);
  EXPECT_EQ(services->count("labels_on_event"), 1u);
  EXPECT_TRUE(engine.read_pipeline_state()->session.credits.tippers.empty());
  ASSERT_EQ(count_containing(sent, "\"type\":\"notice\""), 1u);
  EXPECT_EQ(count_containing(sent, "A chargeback took a tip back"), 1u);
  EXPECT_EQ(count_containing(sent, "Your goals were updated."), 1u);
  EXPECT_EQ(count_containing(sent, "\"key\":\"tip-reversal\""), 1u);

  ingest(reversal_of("pay-9", "rev-2", ReversalReason::Refund));
  sent = drain(texts);
  EXPECT_EQ(services->count("publish_goals"), 1u);
  EXPECT_EQ(services->count("take_back_support:Ann:500"), 1u);
  EXPECT_EQ(count_containing(sent, "A refund took a tip back"), 1u);
  EXPECT_EQ(count_containing(sent, "Your goals were updated."), 0u);
  EXPECT_EQ(services->count("labels_on_event"), 2u);
}

// A payment from before the running session keeps the session's supporters and credits;
// a payment the log doesn't hold raises no notice.
TEST_F(ReversalTest, OnlyTheGoalsChangeForOlderOrUnknownPayments) {
  engine.write_pipeline_state()->session.started_at = qv::now_ms() + 60'000;
  auto texts = engine.subscribe_text();
  ingest(reversal_of("pay-9", "rev-1", ReversalReason::Cancelled));
  auto sent = drain(texts);
  EXPECT_EQ(goal_current(), 0);
  EXPECT_EQ(services->count("take_back_support:Ann:500"), 0u);
  EXPECT_FALSE(engine.read_pipeline_state()->session.credits.tippers.empty());
  EXPECT_EQ(count_containing(sent, "A cancelled payment took a tip back"), 1u);

  ingest(reversal_of("pay-unknown", "rev-3", ReversalReason::Refund));
  sent = drain(texts);
  EXPECT_EQ(count_containing(sent, "\"type\":\"notice\""), 0u);
  EXPECT_EQ(services->count("labels_on_event"), 2u);
}

TEST(TotalCountUpTest, OnlyLiveFollowsFirstSubsAndGiftBatchesCount) {
  kinds::Subscription first_sub;
  first_sub.months = 1;
  kinds::Subscription resub;
  resub.months = 2;
  kinds::Subscription gifted;
  gifted.months = 1;
  gifted.gifted_by = Actor{};
  kinds::GiftBatch batch;
  batch.count = 5;
  struct Case {
    const char* name;
    Event event;
    std::optional<TotalCountUp> expected;
  };
  const auto up = [](Platform p, ChannelMetric m, std::uint64_t n) { return TotalCountUp{TotalKey{p, m}, n}; };
  const Case cases[] = {
      {"twitch follow", event_of(Platform::Twitch, kinds::Follow{}), up(Platform::Twitch, ChannelMetric::Followers, 1)},
      {"youtube follow", event_of(Platform::YouTube, kinds::Follow{}),
       up(Platform::YouTube, ChannelMetric::Followers, 1)},
      {"facebook follow", event_of(Platform::Facebook, kinds::Follow{}), std::nullopt},
      {"kick gift batch", event_of(Platform::Kick, batch), up(Platform::Kick, ChannelMetric::PaidSubs, 5)},
      {"youtube gift batch", event_of(Platform::YouTube, batch), std::nullopt},
      {"first month", event_of(Platform::Twitch, first_sub), up(Platform::Twitch, ChannelMetric::PaidSubs, 1)},
      {"resub", event_of(Platform::Twitch, resub), std::nullopt},
      {"gifted sub", event_of(Platform::Twitch, gifted), std::nullopt},
      {"backfilled follow", event_of(Platform::Twitch, kinds::Follow{}, std::nullopt, EventOrigin::Backfill),
       std::nullopt},
      {"replayed follow", event_of(Platform::Twitch, kinds::Follow{}, std::nullopt, EventOrigin::Replay), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(total_count_up(c.event), c.expected) << c.name;
}

// Known totals grow (a rounded one never), a Kick follower total starts only while Kick
// is connected, and each change is saved and published.
TEST_F(IntakeTest, LiveFollowsAndGiftsMoveTheChannelTotals) {
  ChannelTotalsState& totals = engine.state().channel_totals;
  ChannelTotal twitch_subs;
  twitch_subs.value = 100;
  ChannelTotal rounded;
  rounded.value = 1200;
  rounded.rounded = true;
  (void)totals.put(TotalKey{Platform::Twitch, ChannelMetric::PaidSubs}, twitch_subs);
  (void)totals.put(TotalKey{Platform::Twitch, ChannelMetric::Followers}, rounded);
  kinds::GiftBatch batch;
  batch.count = 5;

  struct Case {
    const char* name;
    bool kick_connected;
    Event event;
    TotalKey key;
    std::optional<std::uint64_t> expected;
    bool published;
  };
  const Case cases[] = {
      {"kick follow, disconnected", false, event_of(Platform::Kick, kinds::Follow{}, "f-1"),
       {Platform::Kick, ChannelMetric::Followers}, std::nullopt, false},
      {"kick follow, connected", true, event_of(Platform::Kick, kinds::Follow{}, "f-2"),
       {Platform::Kick, ChannelMetric::Followers}, 1, true},
      {"rounded twitch followers", false, event_of(Platform::Twitch, kinds::Follow{}, "f-3"),
       {Platform::Twitch, ChannelMetric::Followers}, 1200, false},
      {"twitch gift batch", false, event_of(Platform::Twitch, batch, "g-1"),
       {Platform::Twitch, ChannelMetric::PaidSubs}, 105, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.kick_connected) engine.set_connector(std::make_shared<testkit::FakeConnector>(Platform::Kick));
    const std::size_t before = services->count("publish_channel_totals");
    ingest(c.event);
    auto now = totals.get(c.key);
    EXPECT_EQ(now ? now->value : std::nullopt, c.expected);
    EXPECT_EQ(services->count("publish_channel_totals") - before, c.published ? 1u : 0u);
    if (!c.published) continue;
    auto stored = store::channel_totals(*engine.db());
    ASSERT_TRUE(stored);
    auto row = std::ranges::find_if(*stored, [&](const store::StoredChannelTotal& r) {
      return r.platform == c.key.platform && r.metric == c.key.metric;
    });
    ASSERT_NE(row, stored->end());
    EXPECT_EQ(row->total.value, c.expected);
  }
}

class NativePollTest : public IntakeTest {
 protected:
  void SetUp() override {
    auto poll = engage::Poll::create("poll-1", engage::PollDraft{"Pizza?", {"yes", "no"}, std::nullopt, false}, 1000);
    poll.platforms = {native(Platform::Twitch, "tp", PollPlatformState::Active),
                      native(Platform::YouTube, "yp", PollPlatformState::Active),
                      native(Platform::Kick, "kp", PollPlatformState::FailedFallback)};
    std::lock_guard lock(chat->polls.mutex);
    chat->polls.poll = std::move(poll);
  }
  static engage::PlatformPollStatus native(Platform p, std::string id, PollPlatformState state) {
    return {p, PollPlatformMode::Native, std::move(id), state, std::nullopt};
  }
};

// Counts fold in and flag the results; a platform's end publishes; the last end ends the
// poll once; unknown ids and fallen-back platforms change nothing.
TEST_F(NativePollTest, UpdatesFoldInAndTheLastEndEndsThePoll) {
  struct Step {
    const char* name;
    Platform platform;
    const char* poll_id;
    std::vector<std::uint64_t> counts;
    bool ended;
    bool dirty;
    std::size_t published;
    std::size_t ended_polls;
  };
  const Step steps[] = {
      {"another poll", Platform::Twitch, "old", {1, 2}, false, false, 0, 0},
      {"fell back to chat", Platform::Kick, "kp", {5, 5}, true, false, 0, 0},
      {"new counts", Platform::Twitch, "tp", {1, 2}, false, true, 0, 0},
      {"same counts", Platform::Twitch, "tp", {1, 2}, false, false, 0, 0},
      {"first end", Platform::Twitch, "tp", {3, 2, 9}, true, false, 1, 0},
      {"last end", Platform::YouTube, "yp", {0, 1}, true, false, 1, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    chat->polls.dirty = false;
    ingest(event_of(s.platform, kinds::NativePoll{s.poll_id, s.counts, s.ended}));
    EXPECT_EQ(chat->polls.dirty, s.dirty);
    EXPECT_EQ(services->count("publish_poll"), s.published);
    EXPECT_EQ(services->count("end_poll"), s.ended_polls);
  }
  EXPECT_EQ(services->ended_polls, std::vector<std::string>{"poll-1"});
  ASSERT_TRUE(services->published_polls.at(0));
  EXPECT_EQ(services->published_polls[0]->options.at(0).votes, 3u);
  EXPECT_EQ(chat->polls.poll->platform_counts.at(Platform::Twitch), (std::vector<std::uint64_t>{3, 2}));
  EXPECT_FALSE(chat->polls.poll->platform_counts.contains(Platform::Kick));

  // Once the end closed it, a late report finds nothing to do.
  chat->polls.poll->closed = true;
  ingest(event_of(Platform::YouTube, kinds::NativePoll{"yp", {4, 4}, true}));
  EXPECT_EQ(services->count("end_poll"), 1u);
  EXPECT_EQ(count_rows("SELECT COUNT(*) FROM events"), 0);
}

}  // namespace
}  // namespace qv::engine::test
