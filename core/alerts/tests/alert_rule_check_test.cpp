// The rule check and the look limits of each variation, in their order; the default
// rules pass them.
#include "qv/core/alerts/alert_rule_check.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "qv/core/alerts/alert_defaults.hpp"
#include "qv/core/alerts/alert_match.hpp"
#include "qv/core/alerts/alert_tokens.hpp"
#include "sample_events.hpp"

namespace qv::alerts {
namespace {

std::string message(const std::optional<AlertRuleError>& e) { return e ? e->message() : ""; }

Variation base() { return Variation::default_named("v", "{name} followed!"); }

TEST(AlertRuleCheck, VariationLimitsInOrder) {
  using Edit = std::function<void(Variation&)>;
  const std::string v = "variation 'Default': ";
  struct Case {
    Edit edit;
    std::string expected;
  };
  const Case cases[] = {
      {[](Variation&) {}, ""},
      {[](Variation& x) { x.volume = 100; }, ""},
      {[](Variation& x) { x.volume = 101; }, v + "volume must be 0 to 100"},
      {[](Variation& x) { x.duration_ms = 1000; }, ""},
      {[](Variation& x) { x.duration_ms = 60000; }, ""},
      {[](Variation& x) { x.duration_ms = 999; }, v + "duration must be 1 to 60 seconds"},
      {[](Variation& x) { x.duration_ms = 60001; }, v + "duration must be 1 to 60 seconds"},
      {[](Variation& x) { x.weight = 1000; }, ""},
      {[](Variation& x) { x.weight = 1001; }, v + "weight must be 0 to 1000"},
      {[](Variation& x) { x.anim.in_ms = 3000; }, ""},
      {[](Variation& x) { x.anim.in_ms = 3001; }, v + "entrance timing must be 0 to 3000 ms"},
      {[](Variation& x) { x.anim.out_ms = 3001; }, v + "exit timing must be 0 to 3000 ms"},
      {[](Variation& x) { x.anim.text_delay_ms = 10001; }, v + "text delay must be 0 to 10000 ms"},
      {[](Variation& x) { x.duration_ms = 6000, x.anim.in_ms = 3000, x.anim.out_ms = 3000; },
       v + "entrance plus exit must be shorter than total alert duration"},
      {[](Variation& x) { x.duration_ms = 6001, x.anim.in_ms = 3000, x.anim.out_ms = 3000; }, ""},
      {[](Variation& x) { x.anim.text_delay_ms = 7000; }, v + "text effect delay must start before the alert ends"},
      {[](Variation& x) { x.anim.text_delay_ms = 6999; }, ""},
      {[](Variation& x) {
         for (int i = 0; i < 20000; ++i) x.html += "\u00e9";
       },
       ""},
      {[](Variation& x) { x.html = std::string(20001, 'a'); }, v + "custom HTML can be up to 20000 characters"},
      // CSS before fields, fields before title, title before body, body before HTML
      {[](Variation& x) {
         x.css = "@import 'x'";
         x.html = "<script>";
       },
       "variation 'Default'.css: @import isn't allowed; paste the CSS itself."},
      {[](Variation& x) {
         x.fields = {CustomField{"Bad", "L", CustomFieldType::Toggle, true, {}, {}, {}}};
         x.title = "{x";
       },
       v + "field key 'Bad' must start with a lowercase letter, use a-z/0-9/_ (up to 40 chars), and not collide "
           "with built-in tokens"},
      {[](Variation& x) {
         x.title = "{oops";
         x.body = "{nope}";
       },
       v + "a '{' at character 0 is never closed"},
      {[](Variation& x) { x.title = "{greeting}"; }, v + "unknown token '{greeting}'"},
      {[](Variation& x) {
         x.fields = {CustomField{"greeting", "Greeting", CustomFieldType::Text, "hi", {}, {}, {}}};
         x.title = "{greeting|upper}";
       },
       ""},
      {[](Variation& x) { x.body = "{name|shout}"; },
       v + "'shout' isn't a known filter (use upper, lower, title, truncate:N or default:text)"},
      {[](Variation& x) { x.body = "{count:x}"; }, v + "unknown token '{count:x}'"},
      {[](Variation& x) {
         x.body = "{nope}";
         x.html = "<script>";
       },
       v + "unknown token '{nope}'"},
      {[](Variation& x) { x.html = "<p>{nope}</p>"; }, v + "unknown token '{nope}'"},
      {[](Variation& x) { x.html = "<iframe>"; },
       v + "custom HTML can't use <iframe>: custom alerts are HTML and CSS only"},
  };
  for (const Case& c : cases) {
    Variation x = base();
    c.edit(x);
    EXPECT_EQ(message(check_variation(x)), c.expected) << c.expected;
  }
}

TEST(AlertRuleCheck, RuleStepsInOrder) {
  using Edit = std::function<void(AlertRule&)>;
  Variation conditional = base();
  conditional.condition = testing::cond(R"({"type":"has_message"})");
  struct Case {
    Edit edit;
    std::string expected;
  };
  const Case cases[] = {
      {[](AlertRule&) {}, ""},
      {[](AlertRule& r) {
         r.kinds.clear();
         r.variations.clear();
       },
       "the rule needs at least one event type"},
      {[](AlertRule& r) {
         r.kinds = {"follow", "cheer"};
       },
       "'cheer' isn't an event type that can show an alert"},
      {[](AlertRule& r) { r.kinds = {"Follow"}; }, "'Follow' isn't an event type that can show an alert"},
      {[](AlertRule& r) { r.kinds = {""}; }, "'' isn't an event type that can show an alert"},
      {[](AlertRule& r) {
         r.kinds = {"follow", "follow"};
         r.platforms = {Platform::YouTube};
       },
       ""},
      {[&](AlertRule& r) {
         r.variations.resize(20, conditional);
         r.variations[0] = base();
       },
       ""},
      {[&](AlertRule& r) { r.variations.resize(21, base()); }, "a rule can have up to 20 looks"},
      {[&](AlertRule& r) { r.variations = {conditional}; },
       "the rule needs a default look (a variation without a condition)"},
      {[&](AlertRule& r) {
         Variation loud = base();
         loud.name = "Loud";
         loud.volume = 200;
         r.variations = {base(), loud, loud};
       },
       "variation 'Loud': volume must be 0 to 100"},
  };
  for (const Case& c : cases) {
    AlertRule r = default_rule("follow", "Follows", "follow", "{name} followed!");
    c.edit(r);
    EXPECT_EQ(message(check_alert_rule(r)), c.expected) << c.expected;
    EXPECT_EQ(check_event_kinds(r), check_alert_rule(r));
  }
}

TEST(AlertDefaults, EightRulesThatPassTheCheckAndRender) {
  const auto rules = default_alert_rules();
  ASSERT_EQ(rules.size(), 8u);
  const char* ids[] = {"follow", "sub", "gift", "bits", "superchat", "tip", "raid", "redeem"};
  const char* sounds[] = {"builtin:glint", "builtin:cascade", "builtin:bloom", "builtin:tally",
                          "builtin:tally", "builtin:tally",   "builtin:lift",  "builtin:pebble"};
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const AlertRule& r = rules[i];
    EXPECT_EQ(r.id, ids[i]);
    EXPECT_TRUE(r.enabled);
    EXPECT_TRUE(r.platforms.empty());
    ASSERT_EQ(r.variations.size(), 1u);
    EXPECT_EQ(r.variations[0].id, r.id + "-default");
    EXPECT_EQ(r.variations[0].sound, sounds[i]);
    EXPECT_EQ(message(check_alert_rule(r)), "") << r.id;
  }
  EXPECT_EQ(rules[7].variations[0].title, "{name} redeemed {reward}");
  EXPECT_EQ(render_alert_template(rules[1].variations[0].title, event_tokens(testing::sub(Tier1{}, 1))),
            "Ann subscribed for 1 month!");

  const Variation d = Variation::default_named("x", "T");
  EXPECT_EQ(d.name, "Default");
  EXPECT_EQ(d.body, "{message}");
  EXPECT_EQ(d.volume, 70);
  EXPECT_EQ(d.duration_ms, 7000u);
  EXPECT_EQ(d.layout, "stack");
  EXPECT_FALSE(d.condition);
  EXPECT_FALSE(d.sound);
  EXPECT_EQ(json::write_text(d.anim),
            R"({"in":"fade","out":"fade","text":"none","in_ms":400,"out_ms":350,"text_delay_ms":150})");
  EXPECT_FALSE(default_rule("x", "X", "ban", "T").variations[0].sound);
  EXPECT_EQ(alert_kind_sound("reward_redemption"), "pebble");
}

}  // namespace
}  // namespace qv::alerts
