// Rule matching: which events may alert, the first-rule walk, the variation draw, the
// condition language over events and the alertable kinds with their platforms.
#include "qv/core/alerts/alert_match.hpp"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "qv/core/alerts/alert_defaults.hpp"
#include "sample_events.hpp"

namespace qv::alerts {
namespace {

using namespace testing;

Variation look(std::string id, std::optional<Condition> c = std::nullopt, std::int32_t priority = 0,
               std::uint32_t weight = 1) {
  Variation v = Variation::default_named(std::move(id), "{name}");
  v.condition = std::move(c);
  v.priority = priority;
  v.weight = weight;
  return v;
}

AlertRule rule(std::string id, std::vector<std::string> kinds, std::vector<Variation> looks,
               std::vector<Platform> platforms = {}) {
  AlertRule r;
  r.id = std::move(id);
  r.enabled = true;
  r.kinds = std::move(kinds);
  r.platforms = std::move(platforms);
  r.variations = std::move(looks);
  return r;
}

// "rule/variation" or "none".
std::string matched(const std::vector<AlertRule>& rules, const Event& e, std::uint64_t seed = 7) {
  const auto m = find_alert_rule(rules, e, seed);
  if (!m) return "none";
  return m->rule->id + "/" + m->variation->id;
}

TEST(AlertMatch, WhichEventsMayAlertAndWhichRuleWins) {
  AlertRule disabled = rule("off", {"follow"}, {look("d")});
  disabled.enabled = false;
  const std::vector<AlertRule> rules = {
      disabled,
      rule("caps", {"Follow"}, {look("d")}),
      rule("twitch-only", {"follow", "tip", "subscription", "paid_message"}, {look("d")}, {Platform::Twitch}),
      rule("any", {"follow", "tip", "subscription", "paid_message"}, {look("d")}),
      rule("second", {"follow"}, {look("d")}),
  };
  struct Case {
    const char* what;
    Event event;
    std::string expected;
  };
  const Case cases[] = {
      {"first enabled rule in stored order wins", follow(), "twitch-only/d"},
      {"platform list skips the rule", follow(Platform::Kick), "any/d"},
      {"backfill never alerts", follow(Platform::Twitch, EventOrigin::Backfill), "none"},
      {"test events alert", follow(Platform::Kick, EventOrigin::Test), "any/d"},
      {"pending tip", tip(500, "USD", PaymentStatus::Pending), "none"},
      {"refunded tip", tip(500, "USD", PaymentStatus::Refunded), "none"},
      {"captured tip", tip(500, "USD"), "any/d"},
      {"gifted subscription alerts through its batch", sub(Tier1{}, 1, std::nullopt, true), "none"},
      {"bought subscription", sub(Tier1{}, 1), "twitch-only/d"},
      {"kind no rule lists", raid(3), "none"},
      {"chat is never an alert", event_of(kinds::ChatMessage{who("a"), {"hi", {}}, {}, false}), "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(matched(rules, c.event), c.expected) << c.what;
}

TEST(AlertMatch, RuleWithoutFittingLookIsPassedOver) {
  const std::vector<AlertRule> rules = {
      rule("no-default", {"follow"}, {look("c", cond(R"({"type":"has_message"})"))}),
      rule("fallback", {"follow"}, {look("d")}),
  };
  EXPECT_EQ(matched(rules, follow()), "fallback/d");
}

TEST(AlertMatch, ChoosesVariationByConditionPriorityAndWeight) {
  const Condition yes = cond(R"({"type":"all","of":[]})");
  const Condition no = cond(R"({"type":"any","of":[]})");
  struct Case {
    const char* what;
    std::vector<Variation> looks;
    std::string always;  // the one chosen for every seed; empty when it varies
  };
  const std::vector<Case> cases = {
      {"first default when nothing matches", {look("c", no), look("d1"), look("d2")}, "d1"},
      {"the default may stand anywhere", {look("c1", no), look("c2", no), look("d")}, "d"},
      {"a match beats the default", {look("d"), look("c", yes)}, "c"},
      {"higher priority wins whatever the weights", {look("lo", yes, 2, 1000), look("hi", yes, 5, 1)}, "hi"},
      {"weight 0 is never drawn", {look("zero", yes, 1, 0), look("ten", yes, 1, 10)}, "ten"},
      {"no look at all", {look("c", no)}, ""},
  };
  for (const Case& c : cases) {
    const AlertRule r = rule("r", {"follow"}, c.looks);
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
      std::uint64_t state = seed;
      const Variation* v = choose_variation(r, follow(), state);
      if (c.always.empty()) {
        EXPECT_EQ(v, nullptr) << c.what;
      } else {
        ASSERT_NE(v, nullptr) << c.what;
        EXPECT_EQ(v->id, c.always) << c.what;
      }
    }
  }
}

TEST(AlertMatch, WeightedDrawFollowsTheWeights) {
  const Condition yes = cond(R"({"type":"all","of":[]})");
  struct Case {
    std::uint32_t w1, w2;
    int lo, hi;  // bounds of how often the first is drawn in 4000 draws
  };
  const Case cases[] = {{0, 0, 1800, 2200}, {3, 1, 2800, 3200}, {1, 1, 1800, 2200}};
  for (const Case& c : cases) {
    const AlertRule r = rule("r", {"follow"}, {look("a", yes, 0, c.w1), look("b", yes, 0, c.w2)});
    std::uint64_t state = 12345;
    int first = 0;
    for (int i = 0; i < 4000; ++i) first += choose_variation(r, follow(), state)->id == "a";
    EXPECT_GE(first, c.lo) << c.w1 << "/" << c.w2;
    EXPECT_LE(first, c.hi) << c.w1 << "/" << c.w2;
  }
}

TEST(AlertMatch, SplitMixStepAndSeeding) {
  std::uint64_t state = 0;
  EXPECT_EQ(next_alert_random(state), 0xE220A8397B1DCDAFULL);
  EXPECT_EQ(state, 0x9E3779B97F4A7C15ULL);
  EXPECT_EQ(next_alert_random(state), 0x6E789E6AA1B965F4ULL);
  // Two seedings in the same nanosecond differ.
  EXPECT_NE(seed_alert_random(1000), seed_alert_random(1000));
}

TEST(AlertMatch, ConditionsOverEvents) {
  struct Case {
    const char* condition;
    Event event;
    bool expected;
  };
  const Case cases[] = {
      {R"({"type":"amount_at_least","value":5,"currency":"usd"})", tip(500, "USD"), true},
      {R"({"type":"amount_at_least","value":5,"currency":"usd"})", tip(499, "USD"), false},
      {R"({"type":"amount_at_least","value":5,"currency":"usd"})", paid(900, "EUR"), false},
      {R"({"type":"amount_at_least","value":5,"currency":null})", tip(500, "USD"), true},
      {R"({"type":"amount_at_least","value":5,"currency":null})", paid(500, "EUR"), true},
      {R"({"type":"amount_at_least","value":5,"currency":null})", tip(5, "JPY"), true},
      {R"({"type":"amount_at_least","value":1,"currency":null})", tip(999, "KWD"), false},
      {R"({"type":"amount_at_least","value":0,"currency":null})", follow(), false},
      {R"({"type":"amount_below","value":1000,"currency":null})", follow(), false},
      {R"({"type":"amount_below","value":10,"currency":null})", raid(9), true},
      {R"({"type":"amount_below","value":10,"currency":null})", raid(10), false},
      {R"({"type":"amount_at_least","value":100,"currency":null})", cheer(PlatformUnit::bits(), 100), true},
      {R"({"type":"amount_at_least","value":100,"currency":"USD"})", cheer(PlatformUnit::bits(), 100), false},
      {R"({"type":"amount_at_least","value":5,"currency":null})", gift_batch(5), true},
      {R"({"type":"amount_at_least","value":500,"currency":null})", redeem("Hydrate", 500), true},
      {R"({"type":"amount_at_least","value":12,"currency":null})", sub(Tier1{}, 12), true},
      {R"({"type":"tier_at_least","tier":1})", sub(TierPrime{}, 1), true},
      {R"({"type":"tier_is","tier":2})", sub(TierPrime{}, 1), false},
      {R"({"type":"tier_is","tier":3})", gift_batch(1, Tier3{}), true},
      {R"({"type":"tier_is","tier":1})", sub(TierLevel{"x", "Member"}, 1), true},
      {R"({"type":"tier_at_least","tier":1})", follow(), false},
      {R"({"type":"months_at_least","months":6})", sub(Tier1{}, 6), true},
      {R"({"type":"months_at_least","months":6})", gift_batch(10), false},
      {R"({"type":"platform_is","platform":"kick"})", follow(Platform::Kick), true},
      {R"({"type":"platform_is","platform":"kick"})", follow(), false},
      {R"({"type":"is_gifted"})", sub(Tier1{}, 1, std::nullopt, true), true},
      {R"({"type":"is_gifted"})", sub(Tier1{}, 1), false},
      {R"({"type":"is_gifted"})", gift_batch(1), true},
      {R"({"type":"has_message"})", sub(Tier1{}, 1, "   "), false},
      {R"({"type":"has_message"})", sub(Tier1{}, 1, " hi "), true},
      {R"({"type":"has_message"})", tip(1, "USD", PaymentStatus::Captured, "x"), true},
      {R"({"type":"has_message"})", redeem("Song", 1, "Africa"), true},
      {R"({"type":"has_message"})", follow(), false},
      {R"({"type":"message_contains","text":"GG"})", cheer(PlatformUnit::bits(), 1, "gg wp"), true},
      {R"({"type":"message_contains","text":"ÉCOLE"})", paid(1, "EUR", "à l'école"), true},
      {R"({"type":"message_contains","text":""})", cheer(PlatformUnit::bits(), 1, "gg wp"), false},
      {R"({"type":"message_contains","text":"gg"})", cheer(PlatformUnit::bits(), 1), false},
      {R"({"type":"all","of":[]})", follow(), true},
      {R"({"type":"any","of":[]})", follow(), false},
      {R"({"type":"any","of":[{"type":"is_gifted"},{"type":"platform_is","platform":"twitch"}]})", follow(), true},
      {R"({"type":"all","of":[{"type":"is_gifted"},{"type":"platform_is","platform":"twitch"}]})", follow(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(cond(c.condition).matches(c.event), c.expected) << c.condition;
}

TEST(AlertMatch, AlertableKindsAndTheirPlatforms) {
  using P = Platform;
  struct Case {
    std::vector<std::string> kinds;
    std::vector<Platform> expected;
  };
  const Case cases[] = {
      {{"tip", "follow"}, {P::Twitch, P::Kick, P::Tips}},
      {{"paid_message"}, {P::YouTube}},
      {{"subscription", "subscription"}, {P::Twitch, P::YouTube, P::Kick}},
      {{"cheer"}, {}},
      {{"Follow"}, {}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(platforms_for_kinds(c.kinds), c.expected);
  const auto reward = alert_kind_platforms("reward_redemption");
  EXPECT_EQ(std::vector<Platform>(reward.begin(), reward.end()), (std::vector<Platform>{P::Twitch, P::Kick}));
}

}  // namespace
}  // namespace qv::alerts
