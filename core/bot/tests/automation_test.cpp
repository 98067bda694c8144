// Automation rules, triggers and steps: the list reader, the pretty file and the answer.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "qv/core/bot/automation_rule.hpp"
#include "read_outcome.hpp"

namespace qv::bot {
namespace {

using namespace qv::bot::testing;

std::string fixture(const char* name) {
  std::ifstream in(std::string(QV_TEST_FIXTURES) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string list_outcome(std::string_view text) {
  auto r = parse_rule_list(text);
  return r ? "ok" : r.error().text_with_path();
}

TEST(BotAutomation, StepsReadStrictlyWhereverTheTagStands) {
  const std::string kinds = "one of `scene`, `show`, `hide`, `filter`, `save_replay`, `record`, `chat`, `wait`";
  const Case cases[] = {
      {from_text<Step>, R"({"source":"cam","filter":"blur","on":true,"type":"filter"})", "ok"},
      {from_text<Step>, R"({"type":"filter","source":"cam","filter":"blur"})", "missing field `on` at line 1 column 48"},
      {from_text<Step>, R"({"type":"record","on":"true"})", "invalid type: string \"true\", expected a boolean at line 1 column 29"},
      {from_text<Step>, R"({"type":"wait","seconds":2.5})", "invalid type: floating point `2.5`, expected u32 at line 1 column 29"},
      {from_text<Step>, R"({"type":"wait","seconds":5.0})", "invalid type: floating point `5.0`, expected u32 at line 1 column 29"},
      {from_text<Step>, R"({"type":"wait","seconds":-1})", "invalid value: integer `-1`, expected u32 at line 1 column 28"},
      {from_text<Step>, R"({"type":"wait","seconds":"5"})", "invalid type: string \"5\", expected u32 at line 1 column 29"},
      {from_text<Step>, R"({"type":"wait","seconds":null})", "invalid type: null, expected u32 at line 1 column 30"},
      {from_text<Step>, R"({"type":"wait","seconds":4294967296})", "invalid value: integer `4294967296`, expected u32 at line 1 column 36"},
      {from_text<Step>, R"({"type":"wait","seconds":4294967295})", "ok"},
      {from_text<Step>, R"({"type":"wait","seconds":0})", "ok"},
      {from_text<Step>, R"({"type":"Save_Replay"})", "unknown variant `Save_Replay`, expected " + kinds + " at line 1 column 21"},
      {from_text<Step>, R"({"type":"savereplay"})", "unknown variant `savereplay`, expected " + kinds + " at line 1 column 20"},
      {from_text<Step>, R"({"type":"save_replay","name":"x","seconds":"y"})", "ok"},
      {from_text<Step>, R"({"type":"show","scene":"","source":"","name":"x","on":1})", "ok"},
      {from_text<Step>, R"({"type":"show","scene":"a","source":"b","source":"c"})", "duplicate field `source` at line 1 column 53"},
      {from_text<Step>, R"({"type":"chat","type":"chat","text":""})", "duplicate field `type` at line 1 column 21"},
      {from_text<Step>, R"({"text":"hi"})", "missing field `type` at line 1 column 13"},
      {from_text<Step>, R"({"type":5})", "invalid type: integer `5`, expected variant identifier at line 1 column 9"},
      {from_text<Step>, R"("chat")", "invalid type: string \"chat\", expected internally tagged enum Step at line 1 column 6"},
      {from_text<Step>, R"(["show","a","b"])", "ok"},
      {from_text<Step>, R"(["show","a"])", "invalid length 1, expected struct variant Step::Show with 2 elements at line 1 column 12"},
      {from_text<Step>, "[]", "missing field `type` at line 1 column 2"},
      {from_value<std::vector<Step>>, R"([{"type":"chat","text":"a"},{"type":"nope"}])",
       "unknown variant `nope`, expected " + kinds},
      {from_value<std::vector<Step>>, "null", "invalid type: null, expected a sequence"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read(c.input), c.outcome) << c.input;

  const Step filter = step::Filter{"cam", "blur", false};
  EXPECT_EQ(json::write_text(filter), R"({"type":"filter","source":"cam","filter":"blur","on":false})");
  EXPECT_EQ(value_text(filter), R"({"filter":"blur","on":false,"source":"cam","type":"filter"})");
  EXPECT_EQ(value_text(Step{step::Show{"Main", "Cam"}}), R"({"scene":"Main","source":"Cam","type":"show"})");
  EXPECT_EQ(read_ok<Step>(R"({"on":false,"filter":"blur","source":"cam","type":"filter"})"), filter);
}

TEST(BotAutomation, RuleListReadsWholeOrNotAtAll) {
  const std::string tags =
      "one of `follow`, `raid`, `sub`, `support`, `reward`, `chat`, `live_start`, `live_end`, `scene`, `every`";
  const Case cases[] = {
      {list_outcome, "[]", "ok"},
      {list_outcome, " [ ] ", "ok"},
      {list_outcome, R"({"id":"a"})", "invalid type: map, expected a sequence at line 1 column 1"},
      {list_outcome, "[] x", "trailing characters at line 1 column 4"},
      {list_outcome, R"([{"id":"a","name":"n","when":{"type":"follow"},"cooldown_s":0}])", "ok"},
      {list_outcome, R"([{"id":"a","name":"n","when":{"type":"follow"},"cooldown_s":4294967296}])",
       "[0].cooldown_s: invalid value: integer `4294967296`, expected u32 at line 1 column 70"},
      {list_outcome, R"([{"id":"a","name":"n","when":{"type":"follow"},"cooldown_s":-1}])",
       "[0].cooldown_s: invalid value: integer `-1`, expected u32 at line 1 column 62"},
      {list_outcome, R"([{"id":"a","name":"n","when":{"type":"follow"},"cooldown_s":10.0}])",
       "[0].cooldown_s: invalid type: floating point `10.0`, expected u32 at line 1 column 64"},
      {list_outcome, R"([{"id":"a","name":"n","when":{"type":"follow"},"on":null}])",
       "[0].on: invalid type: null, expected a boolean at line 1 column 56"},
      {list_outcome, R"([{"name":"n"}])", "[0]: missing field `id` at line 1 column 13"},
      {list_outcome, R"([{"id":"a","name":"n"}])", "[0]: missing field `when` at line 1 column 22"},
      {list_outcome, R"([{"id":"a","id":"b"}])", "[0]: duplicate field `id` at line 1 column 15"},
      {list_outcome, R"([{"id":"a","name":"n","when":{"type":"follow"},"x":1,"x":[2]}])", "ok"},
      {list_outcome, R"([{"id":"a","name":"n","when":{"min":3,"type":"raid"}}])", "ok"},
      {list_outcome, R"([{"id":"a","name":"n","when":{"type":"chat"}}])", "[0].when: missing field `text` at line 1 column 44"},
      {list_outcome, R"([{"id":"a","name":"n","when":{"type":"scene"}}])", "[0].when: missing field `name` at line 1 column 45"},
      {list_outcome, R"([{"id":"a","name":"n","when":{"type":"every"}}])", "[0].when: missing field `minutes` at line 1 column 45"},
      {list_outcome, R"([{"id":"a","name":"n","when":{"type":"chat","text":"!x","anyone":1}}])",
       "[0].when: invalid type: integer `1`, expected a boolean at line 1 column 67"},
      {list_outcome, R"([{"id":"a","name":"n","when":{"type":"raid","min":"5"}}])",
       "[0].when: invalid type: string \"5\", expected u32 at line 1 column 54"},
      {list_outcome, R"([{"id":"a","name":"n","when":{"type":"Follow"}}])",
       "[0].when: unknown variant `Follow`, expected " + tags + " at line 1 column 45"},
      {list_outcome, R"([{"id":"a","name":"n","when":{"type":"LiveStart"}}])",
       "[0].when: unknown variant `LiveStart`, expected " + tags + " at line 1 column 48"},
      {list_outcome, R"([{"id":"a","name":"n","when":"follow"}])",
       "[0].when: invalid type: string \"follow\", expected internally tagged enum When at line 1 column 37"},
      {list_outcome,
       R"([{"id":"a","name":"n","when":{"type":"follow"}},{"id":"b","name":"m","when":{"type":"host"}}])",
       "[1].when: unknown variant `host`, expected " + tags + " at line 1 column 90"},
      {list_outcome, R"([{"id":"a","name":"n","when":{"type":"sub"},"then":[{"type":"wait","seconds":1},{"type":"wait"}]}])",
       "[0].then[1]: missing field `seconds` at line 1 column 95"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read(c.input), c.outcome) << c.input;

  const auto rules = parse_rule_list(
      R"([{"id":"a","name":"n","when":{"type":"follow","min":4}},)"
      R"({"id":"b","name":"m","when":{"type":"reward"}},{"id":"c","name":"o","when":{"type":"chat","text":"!hi"}}])");
  ASSERT_TRUE(rules.has_value());
  EXPECT_EQ((*rules)[0], (Rule{"a", "n", true, when::Follow{}, {}, 10}));
  EXPECT_EQ((*rules)[1].when, When{when::Reward{""}});
  EXPECT_EQ((*rules)[2].when, When{(when::Chat{"!hi", false})});
  EXPECT_EQ(json::write_text((*rules)[0]), R"({"id":"a","name":"n","on":true,"when":{"type":"follow"},"then":[],"cooldown_s":10})");
}

TEST(BotAutomation, FileIsPrettyAndAnswersAreSorted) {
  EXPECT_EQ(write_rule_list({}), "[]");
  const std::vector<Rule> rules = {
      Rule{"r1", "Thank raiders", true, when::Raid{5},
           {step::Scene{"Raid"}, step::Chat{"Welcome {name}! ✨"}, step::Wait{3}, step::SaveReplay{}}, 30},
      Rule{"r2", "Say hi", false, when::Chat{"!hi", true}, {}, 0},
  };
  const std::string text = write_rule_list(rules);
  EXPECT_EQ(text, fixture("automations.json"));
  EXPECT_EQ(parse_rule_list(text), rules);
  EXPECT_EQ(json::write_compact(rule_list_to_value({rules[1]})),
            R"([{"cooldown_s":0,"id":"r2","name":"Say hi","on":false,"then":[],"when":{"anyone":true,"text":"!hi","type":"chat"}}])");
}

}  // namespace
}  // namespace qv::bot
