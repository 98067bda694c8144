#include "qv/engine/methods/config_edits.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <mutex>
#include <string>
#include <vector>

#include "methods_fixture.hpp"
#include "qv/core/alerts/alert_defaults.hpp"
#include "qv/core/bot/bot_state.hpp"

namespace qv::engine::test {
namespace {

using alerts::AlertRule;

AlertRule rule(std::string id, std::vector<std::string> kinds = {"follow"}, std::size_t looks = 1) {
  AlertRule r = alerts::default_rule(id, "Rule " + id, kinds.empty() ? "follow" : kinds.front(), "Thanks");
  r.kinds = std::move(kinds);
  const auto look = r.variations.front();
  r.variations.clear();
  for (std::size_t i = 0; i < looks; ++i) {
    r.variations.push_back(look);
    r.variations.back().id = "v" + std::to_string(i);
  }
  return r;
}

bot::Command command(std::string id, std::string name, std::vector<std::string> aliases = {}) {
  bot::Command c;
  c.id = std::move(id);
  c.name = std::move(name);
  c.aliases = std::move(aliases);
  c.response = "hello";
  c.enabled = true;
  return c;
}

bot::Timer timer(std::string id) {
  bot::Timer t;
  t.id = std::move(id);
  t.name = "Timer " + t.id;
  t.message = "Follow the channel";
  t.every_min = 10;
  return t;
}

bot::Goal goal(std::string id, bot::GoalKind kind, std::int64_t current, std::optional<std::string> currency = {}) {
  bot::Goal g;
  g.id = std::move(id);
  g.title = "Goal " + g.id;
  g.kind = kind;
  g.target = 100;
  g.current = current;
  g.currency = std::move(currency);
  return g;
}

template <class T>
std::vector<std::string> ids(const std::vector<T>& list) {
  std::vector<std::string> out;
  for (const auto& item : list) out.push_back(item.id);
  return out;
}

class ConfigEditsTest : public MethodsTest {
 protected:
  void SetUp() override {
    MethodsTest::SetUp();
    ConfigFollowUps follow_ups;
    follow_ups.notify_if_watching = [this] { ++notified_; };
    follow_ups.publish_goals = [this](std::uint64_t seq) {
      // Sent from the list the edit just put in place.
      std::lock_guard lock(mutex_);
      published_.push_back({seq, engine_->read_pipeline_state()->bot.goals});
    };
    edits_ = std::make_unique<ConfigEdits>(*engine_, std::move(follow_ups));
    // Start from the seeded default rules, as a running engine does.
    auto rules = run(load_alert_rules(*engine_));
    ASSERT_TRUE(rules) << rules.error().text();
    engine_->write_pipeline_state()->bot.alert_rules = *rules;
  }

  std::vector<std::string> held_rules() { return ids(engine_->read_pipeline_state()->bot.alert_rules); }
  std::vector<std::string> stored_rules() {
    auto rules = run(load_alert_rules(*engine_));
    EXPECT_TRUE(rules) << rules.error().text();
    return rules ? ids(*rules) : std::vector<std::string>{};
  }

  struct Published {
    std::uint64_t seq;
    std::vector<bot::Goal> goals;
  };

  std::unique_ptr<ConfigEdits> edits_;
  std::atomic<int> notified_{0};
  std::mutex mutex_;
  std::vector<Published> published_;
};

TEST_F(ConfigEditsTest, AlertRuleCheckRefusesBeforeAnythingIsWritten) {
  struct Case {
    AlertRule rule;
    std::string text;
  };
  const std::vector<Case> cases = {
      {rule("empty", {}), "the rule needs at least one event type"},
      {rule("chat", {"follow", "chat_message"}), "'chat_message' isn't an event type that can show an alert"},
      {rule("blank", {""}), "'' isn't an event type that can show an alert"},
      {rule("many", {"tip"}, 21), "a rule can have up to 20 looks"},
  };
  const auto before = held_rules();
  const auto rows = scalar("SELECT COUNT(*) FROM alert_rules");
  for (const auto& c : cases) {
    auto saved = run(edits_->save_alert_rule(c.rule));
    ASSERT_FALSE(saved) << c.rule.id;
    EXPECT_EQ(saved.error(), EngineError(EngineError::Invalid{c.text})) << c.rule.id;
  }
  EXPECT_EQ(held_rules(), before);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM alert_rules"), rows);
  EXPECT_EQ(notified_, 0);
}

TEST_F(ConfigEditsTest, SavedRulesKeepTheirPlaceAndNewOnesGoLast) {
  auto twenty = rule("a", {"tip"}, 20);
  auto saved = run(edits_->save_alert_rule(twenty));
  ASSERT_TRUE(saved) << saved.error().text();
  EXPECT_EQ(*saved, twenty);
  ASSERT_TRUE(run(edits_->save_alert_rule(rule("b", {"raid"}))));

  auto renamed = rule("a", {"follow"});
  renamed.name = "Renamed";
  ASSERT_TRUE(run(edits_->save_alert_rule(renamed)));
  ASSERT_TRUE(run(edits_->save_alert_rule(rule("c", {"tip"}))));

  auto held = held_rules();
  ASSERT_GE(held.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(held.end() - 3, held.end()), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(held, stored_rules());
  EXPECT_EQ(engine_->read_pipeline_state()->bot.alert_rules[held.size() - 3].name, "Renamed");
  EXPECT_EQ(notified_, 4);
}

TEST_F(ConfigEditsTest, DeletingRules) {
  auto missing = run(edits_->delete_alert_rule("nope"));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), EngineError(StoreError(StoreError::NotFound{"alert rule"})));
  EXPECT_EQ(notified_, 0);

  // Removing every rule leaves an empty list: the defaults are seeded only once.
  for (const auto& id : held_rules()) {
    auto deleted = run(edits_->delete_alert_rule(id));
    ASSERT_TRUE(deleted) << deleted.error().text();
  }
  EXPECT_TRUE(held_rules().empty());
  EXPECT_TRUE(stored_rules().empty());
}

TEST_F(ConfigEditsTest, CommandsAreCheckedAgainstTheStoredOnes) {
  ASSERT_TRUE(run(edits_->save_command(command("a", "!hi", {"!hello"}))));
  const std::string name33 = "!" + std::string(32, 'x');
  struct Case {
    bot::Command command;
    std::optional<std::string> refusal;
  };
  const std::vector<Case> cases = {
      {command("b", "!Hello"), "'!Hello' is already used by another command"},
      {command("a", "!hi", {"!hello", "!hey"}), std::nullopt},  // the same command under its own id
      {command("c", name33), std::nullopt},
      {command("d", name33 + "y"), "command names start with ! and have no spaces, like !discord"},
      {command("e", "!has space"), "command names start with ! and have no spaces, like !discord"},
  };
  for (const auto& c : cases) {
    const auto before = engine_->read_pipeline_state()->bot.commands;
    auto saved = run(edits_->save_command(c.command));
    if (!c.refusal) {
      ASSERT_TRUE(saved) << c.command.name << ": " << saved.error().text();
      EXPECT_EQ(*saved, c.command);
      continue;
    }
    ASSERT_FALSE(saved) << c.command.name;
    EXPECT_EQ(saved.error(), EngineError(StoreError(StoreError::Conflict{*c.refusal})));
    EXPECT_EQ(engine_->read_pipeline_state()->bot.commands, before);
  }
  const auto held = engine_->read_pipeline_state()->bot.commands;
  EXPECT_EQ(ids(held), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(held.front().aliases, (std::vector<std::string>{"!hello", "!hey"}));
  EXPECT_EQ(notified_, 0);
}

TEST_F(ConfigEditsTest, GoalsKeepTheirProgressAndSendNumberedFrames) {
  ASSERT_TRUE(run(edits_->save_goal(goal("g", bot::GoalKind::Tips, 40, "USD"))));

  auto edited = goal("g", bot::GoalKind::Tips, 0, "USD");
  edited.title = "New title";
  auto saved = run(edits_->save_goal(edited));
  ASSERT_TRUE(saved) << saved.error().text();
  EXPECT_EQ(saved->current, 40);
  EXPECT_EQ(saved->title, "New title");

  const std::string progress =
      "This goal already has progress, so its kind and currency can't change. Make a new goal instead.";
  auto refused = run(edits_->save_goal(goal("g", bot::GoalKind::Follows, 40)));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), EngineError(StoreError(StoreError::Conflict{progress})));
  auto untitled = goal("h", bot::GoalKind::Follows, 0);
  untitled.title = "   ";
  EXPECT_FALSE(run(edits_->save_goal(untitled)));

  std::lock_guard lock(mutex_);
  ASSERT_EQ(published_.size(), 2u);
  EXPECT_LT(published_[0].seq, published_[1].seq);
  ASSERT_EQ(published_[1].goals.size(), 1u);
  EXPECT_EQ(published_[1].goals[0].title, "New title");
  EXPECT_EQ(published_[1].goals[0].current, 40);
}

TEST_F(ConfigEditsTest, AFailedReloadKeepsTheOldListButTheWriteStays) {
  ASSERT_TRUE(run(edits_->save_timer(timer("t1"))));
  exec("INSERT INTO timers(id, timer) VALUES ('broken', '{not json')");
  auto saved = run(edits_->save_timer(timer("t2")));
  ASSERT_FALSE(saved);
  EXPECT_TRUE(std::holds_alternative<EngineError::Store>(saved.error().kind)) << saved.error().text();
  EXPECT_EQ(ids(engine_->read_pipeline_state()->bot.timers), (std::vector<std::string>{"t1"}));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM timers WHERE id = 't2'"), 1);

  auto blank = timer("t3");
  blank.message = " ";
  auto refused = run(edits_->save_timer(blank));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), EngineError(StoreError(StoreError::Conflict{"the reply can't be empty"})));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM timers WHERE id = 't3'"), 0);
}

// Two edits started together; both must succeed.
boost::asio::awaitable<bool> edit_in_pairs(ConfigEdits* edits) {
  using namespace boost::asio::experimental::awaitable_operators;
  auto one = edits->save_command(command("x", "!one"));
  auto two = edits->save_command(command("y", "!two"));
  auto commands = co_await (std::move(one) && std::move(two));
  auto rule_save = edits->save_alert_rule(rule("r1"));
  auto goal_save = edits->save_goal(goal("g", bot::GoalKind::Subs, 0));
  auto mixed = co_await (std::move(rule_save) && std::move(goal_save));
  co_return std::get<0>(commands) && std::get<1>(commands) && std::get<0>(mixed) && std::get<1>(mixed);
}

TEST_F(ConfigEditsTest, ConcurrentEditsKeepEveryChange) {
  EXPECT_TRUE(run(edit_in_pairs(edits_.get())));
  const auto held = engine_->read_pipeline_state()->bot;
  auto commands = ids(held.commands);
  std::sort(commands.begin(), commands.end());
  EXPECT_EQ(commands, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(ids(held.goals), (std::vector<std::string>{"g"}));
  EXPECT_EQ(ids(held.alert_rules), stored_rules());
  EXPECT_EQ(ids(held.alert_rules).back(), "r1");
}

}  // namespace
}  // namespace qv::engine::test
