// Alert rules: required and defaulted members, platform names, the array form, the
// nesting limit, and the stored and value forms.
#include <gtest/gtest.h>

#include <string>

#include "qv/core/alerts/alert_rule.hpp"
#include "qv/testkit/json_assert.hpp"
#include "read_outcome.hpp"

namespace qv::alerts {
namespace {

using testing::From;
using testing::read_as;
using testing::read_ok;

const std::string kRule = R"({"id":"r1","name":"Follows","enabled":true,"kinds":["follow"],"variations":[]})";
const std::string kSix = "one of `twitch`, `youtube`, `kick`, `facebook`, `tips`, `quorvel`";

std::string rule_with(const std::string& more) { return kRule.substr(0, kRule.size() - 1) + "," + more + "}"; }

TEST(AlertRule, ReadsAndRefuses) {
  struct Case {
    From from;
    std::string input;
    std::string outcome;
  };
  const Case cases[] = {
      {From::Text, kRule, "ok"},
      {From::Value, kRule, "ok"},
      {From::Text, " \n" + kRule + "\r\n\t ", "ok"},
      {From::Text, kRule + kRule, "trailing characters"},
      {From::Text, kRule + " x", "trailing characters"},
      {From::Text, rule_with(R"("priority":5,"cooldown_s":30,"Enabled":"x")"), "ok"},
      {From::Text, R"({"id":"r1","name":"Follows","kinds":["follow"],"variations":[]})", "missing field `enabled`"},
      {From::Text, R"({"id":"r1","name":"Follows","enabled":true,"variations":[]})", "missing field `kinds`"},
      {From::Text, R"({"name":"n","enabled":true})", "missing field `id`"},
      {From::Text, R"({"id":"r1","name":"n","enabled":true,"kinds":[]})", "missing field `variations`"},
      {From::Text, R"({"id":"r1","name":"n","enabled":null,"kinds":[],"variations":[]})",
       "enabled: invalid type: null, expected a boolean"},
      {From::Value, R"({"id":"r1","name":"n","enabled":"true","kinds":[],"variations":[]})",
       "invalid type: string \"true\", expected a boolean"},
      {From::Text, R"({"id":5,"name":"n","enabled":true,"kinds":[],"variations":[]})",
       "id: invalid type: integer `5`, expected a string"},
      {From::Text, R"({"id":"r","name":"n","enabled":true,"kinds":{},"variations":[]})",
       "kinds: invalid type: map, expected a sequence"},
      {From::Text, rule_with(R"("kinds":["raid"])"), "duplicate field `kinds`"},
      {From::Text, rule_with(R"("platforms":["Twitch"])"), "platforms[0]: unknown variant `Twitch`, expected " + kSix},
      {From::Value, rule_with(R"("platforms":["kick","steam"])"), "unknown variant `steam`, expected " + kSix},
      {From::Text, rule_with(R"("platforms":["quorvel","tips"])"), "ok"},
      {From::Text, rule_with(R"("platforms":[{"kick":null}])"), "ok"},
      {From::Text, rule_with(R"("platforms":null)"), "platforms: invalid type: null, expected a sequence"},
      {From::Text, rule_with(R"("interrupt":null)"), "interrupt: invalid type: null, expected a boolean"},
      {From::Text, R"({"id":"r","name":"n","enabled":true,"kinds":[],"variations":[{"id":"v"}]})",
       "variations[0]: missing field `name`"},
      {From::Text, "null", "invalid type: null, expected struct AlertRule"},
      // the array form: 6 or 7 elements
      {From::Text, R"(["r1","Follows",true,["follow"],[],[]])", "ok"},
      {From::Text, R"(["r1","Follows",true,["follow"],[],[],true])", "ok"},
      {From::Text, R"(["r1","Follows",true,["follow"]])", "invalid length 5, expected struct AlertRule with 7 elements"},
      {From::Text, R"(["r1","Follows",true,["follow"],[]])", "invalid length 5, expected struct AlertRule with 7 elements"},
      {From::Text, R"(["r1","Follows",true])", "invalid length 3, expected struct AlertRule with 7 elements"},
      {From::Text, "[]", "invalid length 0, expected struct AlertRule with 7 elements"},
      {From::Text, R"(["r1","Follows",true,["follow"],[],[],true,1])", "trailing characters"},
      {From::Value, R"(["r1","Follows",true,["follow"],[],[],true,1])", "invalid length 8, expected fewer elements in array"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_as<AlertRule>(c.from, c.input), c.outcome) << c.input;
  }
}

TEST(AlertRule, KeepsKindsAndPlatformsAsGiven) {
  const AlertRule r = read_ok<AlertRule>(
      R"({"id":"r","name":"n","enabled":true,"kinds":["Follow","nonsense","","Follow"],)"
      R"("platforms":["twitch",{"kick":null},"twitch"],"variations":[]})");
  EXPECT_EQ(r.kinds, (std::vector<std::string>{"Follow", "nonsense", "", "Follow"}));
  EXPECT_EQ(r.platforms, (std::vector<Platform>{Platform::Twitch, Platform::Kick, Platform::Twitch}));
  EXPECT_FALSE(r.interrupt);
}

// Rule object, `variations`, a variation and `levels` nested `all` conditions: each
// condition is an object and its `of` list, the innermost one's list empty.
std::string nested_rule(int levels) {
  std::string cond;
  for (int i = 0; i < levels; ++i) cond += R"({"type":"all","of":[)";
  for (int i = 0; i < levels; ++i) cond += "]}";
  return R"({"id":"r","name":"n","enabled":true,"kinds":[],"variations":[{"id":"v","name":"n","priority":0,)"
         R"("title":"t","body":"b","volume":1,"duration_ms":1,"tts":false,"layout":"l","condition":)" +
         cond + "}]}";
}

TEST(AlertRule, ReadsTo127LevelsOfNesting) {
  EXPECT_EQ(read_as<AlertRule>(From::Text, nested_rule(62)), "ok");  // 3 + 2 * 62 = 127 levels
  const std::string deeper = read_as<AlertRule>(From::Text, nested_rule(63));
  EXPECT_NE(deeper.find("recursion limit exceeded"), std::string::npos) << deeper;
}

TEST(AlertRule, WritesEveryMemberInBothForms) {
  const AlertRule r = read_ok<AlertRule>(kRule);
  const std::string stored =
      R"({"id":"r1","name":"Follows","enabled":true,"kinds":["follow"],"platforms":[],"variations":[],"interrupt":false})";
  EXPECT_EQ(json::write_text(r), stored);
  EXPECT_EQ(json::write_compact(json::to_value(r)),
            R"({"enabled":true,"id":"r1","interrupt":false,"kinds":["follow"],"name":"Follows","platforms":[],"variations":[]})");
  EXPECT_EQ(read_ok<AlertRule>(stored), r);
}

TEST(AlertRule, FullRuleRoundTripsThroughTextAndValue) {
  const std::string stored =
      R"({"id":"r2","name":"Tips","enabled":false,"kinds":["tip","paid_message"],"platforms":["tips","youtube"],)"
      R"("variations":[{"id":"big","name":"Big","condition":{"type":"all","of":[{"type":"amount_at_least",)"
      R"("value":50.0,"currency":"EUR"},{"type":"has_message"}]},"priority":10,"weight":3,"title":"{name}",)"
      R"("body":"{amount}","image":null,"sound":"builtin:coins","volume":90,"duration_ms":8000,"tts":true,)"
      R"("layout":"banner","css":"","anim":{"in":"zoom","out":"fade","text":"pop","in_ms":300,"out_ms":300,)"
      R"("text_delay_ms":0},"custom_enabled":false,"html":"","fields":[],"field_values":{}}],"interrupt":true})";
  const AlertRule r = read_ok<AlertRule>(stored);
  EXPECT_EQ(json::write_text(r), stored);
  const json::Value v = json::to_value(r);
  auto back = json::read_value<AlertRule>(v);
  ASSERT_TRUE(back) << back.error().text();
  EXPECT_EQ(*back, r);
  QV_EXPECT_JSON_EQ(json::write_compact(v), stored);
}

}  // namespace
}  // namespace qv::alerts
