// Rendered alerts: which members are null and which are left out, the reader's rules,
// the array form, and the text and value writers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "qv/core/alerts/rendered_alert.hpp"
#include "qv/testkit/json_assert.hpp"
#include "read_outcome.hpp"

namespace qv::alerts {
namespace {

using testing::From;
using testing::read_as;
using testing::read_ok;

const std::string kPlain =
    R"({"alert_id":"a1","event_id":"e1","rule_id":"r1","variation_id":"v1","kind":"follow","platform":"twitch",)"
    R"("title":"Ana followed","body":"","image":null,"sound":null,"volume":80,"duration_ms":5000,"layout":"stack",)"
    R"("css":"","tts_text":null,"tts_audio":null,"test":false})";
std::string plain_with(const std::string& more) { return kPlain.substr(0, kPlain.size() - 1) + "," + more + "}"; }
// kPlain with one member's scalar value replaced.
std::string plain_set(const std::string& member, const std::string& value) {
  std::string s = kPlain;
  const auto at = s.find("\"" + member + "\":") + member.size() + 3;
  return s.replace(at, s.find_first_of(",}", at) - at, value);
}
std::string plain_without(const std::string& member) {
  std::string s = kPlain;
  const auto at = s.find(member);
  const auto end = s.find(',', at);
  if (end == std::string::npos) return s.erase(at - 1, s.size() - at);  // the last member and its comma
  return s.erase(at, end - at + 1);
}

TEST(RenderedAlert, ReadsAndRefuses) {
  const std::string six = "one of `twitch`, `youtube`, `kick`, `facebook`, `tips`, `quorvel`";
  struct Case {
    From from;
    std::string input;
    std::string outcome;
  };
  const Case cases[] = {
      {From::Text, kPlain, "ok"},
      {From::Text, plain_with(R"("design":null,"anim":null,"custom":null,"extra":{"a":1})"), "ok"},
      {From::Text, plain_without(R"("image")"), "ok"},
      {From::Text, plain_without(R"("css")"), "missing field `css`"},
      {From::Text, plain_without(R"("test")"), "missing field `test`"},
      {From::Text, plain_without(R"("alert_id")"), "missing field `alert_id`"},
      {From::Text, plain_with(R"("kind":"raid")"), "duplicate field `kind`"},
      {From::Text, plain_set("volume", R"(150)"), "ok"},
      {From::Text, plain_set("platform", R"("tips")"), "ok"},
      {From::Text, plain_set("platform", R"("Twitch")"),
       "platform: unknown variant `Twitch`, expected " + six},
      {From::Text, plain_set("volume", R"(256)"),
       "volume: invalid value: integer `256`, expected u8"},
      {From::Text, plain_set("volume", R"(-1)"),
       "volume: invalid value: integer `-1`, expected u8"},
      {From::Text, plain_set("volume", R"(50.5)"),
       "volume: invalid type: floating point `50.5`, expected u8"},
      {From::Text, plain_with(R"("custom":{"html":"","css":"","fields":{},"vars":{"n":1}})"),
       "custom.vars.n: invalid type: integer `1`, expected a string"},
      {From::Text, plain_with(R"("custom":{"html":"","css":"","fields":{}})"), "custom: missing field `vars`"},
      {From::Text, plain_with(R"("custom":{"html":"","css":"","fields":{"a":[1,null],"b":null},"vars":{"n":"x"}})"),
       "ok"},
      {From::Text, plain_with(R"("anim":{"in":"fade"})"), "anim: missing field `out`"},
      {From::Text, "[]", "invalid length 0, expected struct RenderedAlert with 20 elements"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_as<RenderedAlert>(c.from, c.input), c.outcome) << c.input;
  }
}

TEST(RenderedAlert, ArrayFormMayEndAfterTestAnimOrCustom) {
  const std::string head =
      R"(["a1","e1","r1","v1","follow","twitch","T","B",null,null,80,5000,"stack","",null,null)";
  const std::string anim = R"({"in":"fade","out":"fade","text":"none","in_ms":1,"out_ms":1})";
  struct Case {
    From from;
    std::string input;
    std::string outcome;
  };
  const Case cases[] = {
      {From::Text, head + ",false]", "ok"},
      {From::Text, head + ",false," + anim + "]", "ok"},
      {From::Text, head + ",false,null,null]", "ok"},
      {From::Text, head + ",false,null,null,null]", "ok"},
      {From::Text, head + "]", "invalid length 16, expected struct RenderedAlert with 20 elements"},
      {From::Text, head + ",false,null,null,null,1]", "trailing characters"},
      {From::Value, head + ",false,null,null,null,1]", "invalid length 21, expected fewer elements in array"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_as<RenderedAlert>(c.from, c.input), c.outcome) << c.input;
  }
  EXPECT_EQ(read_ok<RenderedAlert>(head + ",false]"), read_ok<RenderedAlert>(R"({"alert_id":"a1","event_id":"e1",)"
                                                                           R"("rule_id":"r1","variation_id":"v1",)"
                                                                           R"("kind":"follow","platform":"twitch",)"
                                                                           R"("title":"T","body":"B","volume":80,)"
                                                                           R"("duration_ms":5000,"layout":"stack",)"
                                                                           R"("css":"","test":false})"));
}

TEST(RenderedAlert, WritesNullsButLeavesOutAbsentParts) {
  const RenderedAlert plain = read_ok<RenderedAlert>(plain_with(R"("anim":null,"design":null)"));
  EXPECT_EQ(json::write_text(plain), kPlain);
  EXPECT_EQ(json::write_compact(json::to_value(plain)),
            R"({"alert_id":"a1","body":"","css":"","duration_ms":5000,"event_id":"e1","image":null,"kind":"follow",)"
            R"("layout":"stack","platform":"twitch","rule_id":"r1","sound":null,"test":false,"title":"Ana followed",)"
            R"("tts_audio":null,"tts_text":null,"variation_id":"v1","volume":80})");
}

TEST(RenderedAlert, FullAlertRoundTripsInBothForms) {
  RenderedAlert a = read_ok<RenderedAlert>(kPlain);
  a.platform = Platform::Tips;
  a.image = "media:42";
  a.sound = "builtin:chime";
  a.volume = 255;
  a.duration_ms = 4294967295u;
  a.tts_text = "Ana tipped";
  a.tts_audio = "tts:7";
  a.test = true;
  a.anim = looks::Anim{looks::AnimIn::Pop, looks::AnimOut::Fade, looks::AnimText::Wave, looks::AnimTextLoop::Halo,
                       300, 200, 50};
  a.custom = CustomAlertRender{"<b>{name}</b>", ".x{}", json::Object{{"n", json::Value(5)}}, {{"name", "Ana"}}};
  designs::AlertDesignView view;
  view.design_id = "d1";
  view.variation_id = "dv1";
  view.event_key = designs::EventKey::Tip;
  view.title_parts = {TextPart{"Ana", true}, TextPart{" tipped", false}};
  view.intensity = 1.5f;
  a.design = view;

  const std::string text = json::write_text(a);
  EXPECT_EQ(text.rfind(R"({"alert_id":"a1","event_id":"e1","rule_id":"r1","variation_id":"v1","kind":"follow",)"
                       R"("platform":"tips","title":"Ana followed","body":"","image":"media:42","sound":"builtin:chime",)"
                       R"("volume":255,"duration_ms":4294967295,"layout":"stack","css":"","tts_text":"Ana tipped",)"
                       R"("tts_audio":"tts:7","test":true,)"
                       R"("anim":{"in":"pop","out":"fade","text":"wave","text_loop":"halo","in_ms":300,"out_ms":200,)"
                       R"("text_delay_ms":50},"custom":{"html":"<b>{name}</b>","css":".x{}","fields":{"n":5},)"
                       R"("vars":{"name":"Ana"}},"design":{"design_id":"d1",)",
                       0),
            0u)
      << text;
  EXPECT_EQ(read_ok<RenderedAlert>(text), a);

  const json::Value v = json::to_value(a);
  const std::string value_text = json::write_compact(v);
  EXPECT_EQ(value_text.rfind(R"({"alert_id":"a1","anim":{"in":"pop","in_ms":300,"out":"fade","out_ms":200,"text":"wave",)"
                             R"("text_delay_ms":50,"text_loop":"halo"},"body":"","css":"",)"
                             R"("custom":{"css":".x{}","fields":{"n":5},"html":"<b>{name}</b>","vars":{"name":"Ana"}},)"
                             R"("design":{)",
                             0),
            0u)
      << value_text;
  auto back = json::read_value<RenderedAlert>(v);
  ASSERT_TRUE(back) << back.error().text();
  EXPECT_EQ(*back, a);
}

}  // namespace
}  // namespace qv::alerts
