#include <gtest/gtest.h>

#include "alerts_fixture.hpp"
#include "qv/core/alerts/alert_defaults.hpp"
#include "qv/core/events/money_ops.hpp"
#include "qv/store/chat/pending_speech.hpp"
#include "qv/store/events/event_log.hpp"
#include "qv/store/events/goals.hpp"

namespace qv::engine::test {
namespace {

using Strings = std::vector<std::string>;
namespace notes = alert_notes;

Actor viewer(std::string name, Platform p = Platform::Twitch) {
  Actor a;
  a.platform = p;
  a.id = "u-" + name;
  a.login = name;
  a.display_name = name;
  return a;
}

kinds::Tip tip(std::int64_t minor, std::string currency, PaymentStatus status, std::optional<std::string> message) {
  kinds::Tip t;
  t.actor = viewer("Tipper", Platform::Tips);
  t.money = Money{minor, std::move(currency)};
  t.message = std::move(message);
  t.payment_ref = "pay_1";
  t.status = status;
  return t;
}

class PipelineTest : public AlertsTest {
 protected:
  void SetUp() override {
    AlertsTest::SetUp();
    config()->bot.alert_rules = alerts::default_alert_rules();
  }

  Event event(std::string id, EventKind kind, EventOrigin origin = EventOrigin::Live,
              Platform platform = Platform::Twitch) {
    Event e;
    e.id = std::move(id);
    e.platform = platform;
    e.source_id = "src-" + e.id;
    e.occurred_at = clock_.now_ms();
    e.received_at = e.occurred_at;
    e.origin = origin;
    e.kind = std::move(kind);
    e.seq = engine_->next_seq();
    return e;
  }

  void add_goal(bot::Goal goal) {
    ASSERT_TRUE(store::save_goal(*db_, goal));
    auto stored = store::goals(*db_);
    ASSERT_TRUE(stored);
    config()->bot.goals = *stored;
  }

  AlertOutcome on_event(const Event& e) {
    run(pipeline_->alerts_on_event(e));
    auto outcome = pipeline_->alert_outcome(e.id);
    EXPECT_TRUE(outcome) << e.id;
    return outcome.value_or(AlertOutcome{});
  }

  std::int64_t goal_current(const std::string& id) {
    const auto state = engine_->read_pipeline_state();
    for (const auto& g : state->bot.goals) {
      if (g.id == id) return g.current;
    }
    return std::int64_t{-1};
  }
  std::int64_t balance() { return scalar("SELECT COALESCE(SUM(points), 0) FROM loyalty_balances"); }
};

bot::Goal goal(std::string id, bot::GoalKind kind, std::optional<std::string> currency = std::nullopt) {
  bot::Goal g;
  g.id = std::move(id);
  g.title = "Goal " + g.id;
  g.kind = kind;
  g.target = 100;
  g.currency = std::move(currency);
  return g;
}

TEST_F(PipelineTest, LiveFollowRunsTheWholePathOnce) {
  add_goal(goal("follows", bot::GoalKind::Follows));
  add_goal(goal("subs", bot::GoalKind::Subs));
  Event e = event("e1", kinds::Follow{viewer("Ada")});
  auto stored = store::insert_event(*db_, e);
  ASSERT_TRUE(stored && *stored);

  const AlertOutcome outcome = on_event(e);
  EXPECT_TRUE(outcome.alerted);
  EXPECT_TRUE(outcome.reasons.empty());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM events"), 1);
  EXPECT_EQ(goal_current("follows"), 1);
  EXPECT_EQ(goal_current("subs"), 0);
  EXPECT_EQ(balance(), 50);
  EXPECT_EQ(services_->tallies, 1);
  EXPECT_EQ(services_->labels, 1);

  const auto overlay = frames();
  ASSERT_EQ(types(overlay), (Strings{"state", "alert"}));
  EXPECT_EQ(overlay[0].seq, e.seq);
  const json::Value* goals = overlay[0].data.find("goals");
  ASSERT_TRUE(goals && goals->as_array() && goals->as_array()->size() == 2);
  EXPECT_EQ(text_at(overlay[1].data, "event_id"), "e1");
  EXPECT_GT(*overlay[1].seq, e.seq);
  EXPECT_EQ(types(texts()), (Strings{"goals", "queue"}));

  const auto saved = saved_queue();
  ASSERT_TRUE(saved && saved->playing);
  EXPECT_EQ(saved->playing->alert.event_id, "e1");
  EXPECT_EQ(saved->playing->alert.alert_id.size(), 26u);

  // The same event handed over again counts towards nothing a second time.
  const AlertOutcome again = on_event(e);
  EXPECT_TRUE(again.alerted);
  EXPECT_EQ(goal_current("follows"), 1);
  EXPECT_EQ(balance(), 50);
  EXPECT_EQ(types(frames()), Strings{});
  EXPECT_EQ(types(texts()), (Strings{"queue"}));
}

TEST_F(PipelineTest, GoalsCountOnlyWhatTheirKindAndWindowTake) {
  add_goal(goal("inr", bot::GoalKind::Tips, "INR"));
  add_goal(goal("usd", bot::GoalKind::Tips, "USD"));
  bot::Goal ended = goal("ended", bot::GoalKind::Follows);
  ended.ends_at = clock_.now_ms();  // exclusive
  add_goal(ended);

  on_event(event("t1", tip(75000, "INR", PaymentStatus::Captured, std::nullopt), EventOrigin::Live, Platform::Tips));
  on_event(event("f1", kinds::Follow{viewer("Bo")}));
  EXPECT_EQ(goal_current("inr"), 75000);
  EXPECT_EQ(goal_current("usd"), 0);
  EXPECT_EQ(goal_current("ended"), 0);
  const auto overlay = frames();
  ASSERT_FALSE(overlay.empty());
  ASSERT_EQ(overlay[0].type, "state");
  const json::Array& views = *overlay[0].data.find("goals")->as_array();
  EXPECT_EQ(text_at(views[0], "id"), "inr");
  EXPECT_EQ(views[0].find("current")->as_f64() ? *views[0].find("current")->as_f64() : -1.0, 750.0);
}

TEST_F(PipelineTest, EventsThatDontAlertSayWhy) {
  {
    auto state = config();
    state->bot.settings.test_alerts = false;
    state->bot.alert_rules.resize(1);  // follows only
  }
  add_goal(goal("follows", bot::GoalKind::Follows));
  kinds::Subscription gifted;
  gifted.actor = viewer("Cy");
  gifted.months = 1;
  gifted.gifted_by = viewer("Di");
  kinds::GiftBatch batch;
  batch.gifter = viewer("Ed", Platform::Kick);
  batch.count = 5;

  struct Case {
    Event e;
    std::string reason;
  };
  const Case cases[] = {
      {event("b1", kinds::Follow{viewer("Fi")}, EventOrigin::Backfill), std::string(notes::kBackfilled)},
      {event("b2", tip(500, "USD", PaymentStatus::Captured, std::nullopt), EventOrigin::Backfill, Platform::Tips),
       std::string(notes::kUnconfirmedPayment)},
      {event("p1", tip(500, "USD", PaymentStatus::Pending, std::nullopt), EventOrigin::Live, Platform::Tips),
       std::string(notes::kUnconfirmedPayment)},
      {event("r1", tip(500, "USD", PaymentStatus::Refunded, std::nullopt), EventOrigin::Live, Platform::Tips),
       std::string(notes::kUnconfirmedPayment)},
      {event("g1", gifted), std::string(notes::kNotAlertKind)},
      {event("x1", kinds::Follow{viewer("Gus")}, EventOrigin::Test), std::string(notes::kTestAlertsOff)},
      {event("k1", batch, EventOrigin::Live, Platform::Kick), "No turned-on alert rule covers gift batch on Kick."},
  };
  for (const Case& c : cases) {
    const AlertOutcome outcome = on_event(c.e);
    EXPECT_FALSE(outcome.alerted) << c.e.id;
    EXPECT_EQ(outcome.reasons, Strings{c.reason}) << c.e.id;
  }
  EXPECT_EQ(goal_current("follows"), 0);  // the backfilled and test follows never count
  EXPECT_EQ(balance(), 1250);             // only the live gift batch pays (5 x 250)
  EXPECT_FALSE(saved_queue());
}

TEST_F(PipelineTest, RulesAreTriedInOrder) {
  auto first = alerts::default_rule("first", "First", "follow", "first");
  auto second = alerts::default_rule("second", "Second", "follow", "second");
  auto disabled = alerts::default_rule("off", "Off", "follow", "off");
  disabled.enabled = false;
  config()->bot.alert_rules = {disabled, first, second};
  on_event(event("f1", kinds::Follow{viewer("Ha")}));
  const auto saved = saved_queue();
  ASSERT_TRUE(saved && saved->playing);
  EXPECT_EQ(saved->playing->alert.rule_id, "first");
}

TEST_F(PipelineTest, TestAlertsPlayAtPriorityZeroAndCountNothing) {
  add_goal(goal("follows", bot::GoalKind::Follows));
  config()->bot.alert_rules[0].variations[0].priority = 7;
  on_event(event("live", kinds::Follow{viewer("Io")}));
  Event test = event("t1", kinds::Follow{viewer("Jo")}, EventOrigin::Test);
  test.source_id = "design-test-abc#1";
  const AlertOutcome outcome = on_event(test);
  EXPECT_TRUE(outcome.alerted);
  EXPECT_EQ(services_->taken_keys, (Strings{"design-test-abc"}));
  EXPECT_EQ(goal_current("follows"), 1);
  EXPECT_EQ(services_->tallies, 1);
  const auto saved = saved_queue();
  ASSERT_TRUE(saved && saved->waiting.size() == 1);
  EXPECT_EQ(saved->waiting[0].priority, 0);
}

class SpeechGateTest : public PipelineTest {
 protected:
  void SetUp() override {
    PipelineTest::SetUp();
    auto state = config();
    state->bot.tts.enabled = true;
    state->bot.tts.read_names = true;
  }
  void set(bool hold, bool panic) {
    auto state = config();
    state->bot.tts.hold_for_approval = hold;
    state->panic_active = panic;
  }
  std::vector<store::PendingSpeech> pending() {
    auto list = store::pending_speech_list(*db_);
    EXPECT_TRUE(list);
    return list ? *list : std::vector<store::PendingSpeech>{};
  }
  std::optional<std::string> queued_tts() {
    const auto saved = saved_queue();
    if (!saved) return "<no queue>";
    if (saved->playing) return saved->playing->alert.tts_text;
    return saved->waiting.empty() ? "<empty>" : saved->waiting.back().alert.tts_text;
  }
};

TEST_F(SpeechGateTest, SpokenTextGoesIntoTheAlert) {
  const AlertOutcome outcome =
      on_event(event("t1", tip(500, "USD", PaymentStatus::Captured, "hello there"), EventOrigin::Live,
                     Platform::Tips));
  EXPECT_TRUE(outcome.alerted);
  EXPECT_TRUE(outcome.reasons.empty());
  EXPECT_EQ(queued_tts(), "Tipper says: hello there");
  EXPECT_EQ(services_->spoken, (Strings{"Tipper says: hello there"}));
}

TEST_F(SpeechGateTest, HeldTextWaitsForApproval) {
  set(true, false);
  const AlertOutcome outcome =
      on_event(event("t1", tip(500, "USD", PaymentStatus::Captured, "hello there"), EventOrigin::Live,
                     Platform::Tips));
  EXPECT_TRUE(outcome.alerted);
  EXPECT_EQ(outcome.reasons, Strings{std::string(notes::kWaitingApproval)});
  EXPECT_EQ(queued_tts(), std::nullopt);
  const auto items = pending();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].event_id, "t1");
  EXPECT_EQ(items[0].text, "Tipper says: hello there");
  EXPECT_EQ(items[0].platform, "tips");
  EXPECT_EQ(items[0].name, "Tipper");
  EXPECT_EQ(items[0].amount, format_money(Money{500, "USD"}));
  EXPECT_EQ(items[0].id.size(), 26u);
  EXPECT_EQ(services_->pending_published, 1);
}

TEST_F(SpeechGateTest, BackfilledMessageIsStillParkedAfterTheReason) {
  set(true, false);
  const AlertOutcome outcome =
      on_event(event("t1", tip(500, "USD", PaymentStatus::Captured, "hello there"), EventOrigin::Backfill,
                     Platform::Tips));
  EXPECT_FALSE(outcome.alerted);
  EXPECT_EQ(outcome.reasons,
            (Strings{std::string(notes::kUnconfirmedPayment), std::string(notes::kWaitingApproval)}));
  EXPECT_EQ(pending().size(), 1u);
}

TEST_F(SpeechGateTest, PanicModeSilencesAndParksNothing) {
  set(true, true);
  const AlertOutcome outcome =
      on_event(event("t1", tip(500, "USD", PaymentStatus::Captured, "hello there"), EventOrigin::Live,
                     Platform::Tips));
  EXPECT_TRUE(outcome.alerted);
  EXPECT_TRUE(outcome.reasons.empty());
  EXPECT_EQ(queued_tts(), std::nullopt);
  EXPECT_TRUE(pending().empty());
  EXPECT_EQ(services_->pending_published, 0);
}

TEST_F(SpeechGateTest, SmallTipsAreNotRead) {
  const AlertOutcome outcome =
      on_event(event("t1", tip(100, "USD", PaymentStatus::Captured, "hi"), EventOrigin::Live, Platform::Tips));
  EXPECT_TRUE(outcome.alerted);
  EXPECT_EQ(queued_tts(), std::nullopt);
  const AlertOutcome no_entry =
      on_event(event("t2", tip(90000, "GBP", PaymentStatus::Captured, "hi"), EventOrigin::Live, Platform::Tips));
  EXPECT_TRUE(no_entry.alerted);
  EXPECT_EQ(queued_tts(), std::nullopt);
}

TEST_F(PipelineTest, OutcomeRingKeepsTheNewest500) {
  config()->bot.alert_rules.clear();
  const Event first = event("first", kinds::Follow{viewer("Ka")}, EventOrigin::Backfill);
  on_event(first);
  for (int i = 0; i < 499; ++i) run(pipeline_->alerts_on_event(event("e" + std::to_string(i), kinds::Follow{viewer("K")},
                                                                     EventOrigin::Backfill)));
  EXPECT_TRUE(pipeline_->alert_outcome("first"));
  run(pipeline_->alerts_on_event(event("last", kinds::Follow{viewer("K")}, EventOrigin::Backfill)));
  EXPECT_FALSE(pipeline_->alert_outcome("first"));
  EXPECT_TRUE(pipeline_->alert_outcome("last"));
}

}  // namespace
}  // namespace qv::engine::test
