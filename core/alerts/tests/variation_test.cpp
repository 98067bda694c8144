// Variations: required members, defaults (the default animation among them), null rules,
// the array form, and both writers.
#include <gtest/gtest.h>

#include <string>

#include "qv/core/alerts/variation.hpp"
#include "qv/testkit/json_assert.hpp"
#include "read_outcome.hpp"

namespace qv::alerts {
namespace {

using testing::From;
using testing::read_as;
using testing::read_ok;

// The nine required members.
const std::string kBare =
    R"("id":"v1","name":"Main","priority":0,"title":"{name}","body":"{message}","volume":80,"duration_ms":5000,)"
    R"("tts":false,"layout":"stack")";
std::string with(const std::string& more) { return "{" + kBare + (more.empty() ? "" : "," + more) + "}"; }

const std::string kBareWritten =
    R"({"id":"v1","name":"Main","condition":null,"priority":0,"weight":1,"title":"{name}","body":"{message}",)"
    R"("image":null,"sound":null,"volume":80,"duration_ms":5000,"tts":false,"layout":"stack","css":"",)"
    R"("anim":{"in":"fade","out":"fade","text":"none","in_ms":400,"out_ms":350,"text_delay_ms":150},)"
    R"("custom_enabled":false,"html":"","fields":[],"field_values":{}})";

TEST(Variation, ReadsAndRefuses) {
  struct Case {
    From from;
    std::string input;
    std::string outcome;
  };
  const Case cases[] = {
      {From::Text, with(""), "ok"},
      {From::Text, with(R"("condition":null,"image":null,"sound":null)"), "ok"},
      {From::Text, "{}", "missing field `id`"},
      {From::Text, R"({"id":"v","name":"n","body":"b","volume":1,"duration_ms":1,"layout":"l"})", "missing field `priority`"},
      {From::Text, R"({"id":"v","name":"n","priority":1,"title":"t","body":"b","volume":1,"duration_ms":1,"tts":true})",
       "missing field `layout`"},
      {From::Text, R"({"id":"v","name":"n","priority":1,"Title":"t","body":"b","volume":1,"duration_ms":1,"tts":true,"layout":"l"})",
       "missing field `title`"},
      {From::Text, with(R"("id":"again")"), "duplicate field `id`"},
      {From::Value, R"({"id":"v","name":"n","priority":-7,"title":"t","body":"b","volume":0,"duration_ms":1,"tts":true,"layout":"l","weight":0})",
       "ok"},
      {From::Text, with(R"("weight":-1)"), "weight: invalid value: integer `-1`, expected u32"},
      {From::Text, with(R"("weight":4294967296)"), "weight: invalid value: integer `4294967296`, expected u32"},
      {From::Text, with(R"("css":null)"), "css: invalid type: null, expected a string"},
      {From::Text, with(R"("html":null)"), "html: invalid type: null, expected a string"},
      {From::Text, with(R"("fields":null)"), "fields: invalid type: null, expected a sequence"},
      {From::Text, with(R"("field_values":null)"), "field_values: invalid type: null, expected a map"},
      {From::Value, with(R"("anim":null)"), "invalid type: null, expected struct Anim"},
      {From::Text, with(R"("anim":{})"), "anim: missing field `in`"},
      {From::Text, with(R"("field_values":{"n":5,"b":[true,false],"o":{"x":null}})"), "ok"},
      {From::Text, with(R"("condition":{"type":"nope"})"),
       "condition: unknown variant `nope`, expected one of `amount_at_least`, `amount_below`, `tier_at_least`, "
       "`tier_is`, `months_at_least`, `platform_is`, `is_gifted`, `has_message`, `message_contains`, `all`, `any`"},
      {From::Text, with(R"("condition":{"type":3,"tier":1})"), "condition: invalid type: integer `3`, expected variant identifier"},
      {From::Value, with(R"("condition":{"type":3,"tier":1})"), "invalid type: integer `3`, expected variant identifier"},
      {From::Text, with(R"("condition":{"type":"any","of":[{"type":3,"tier":1}]})"), "ok"},
      {From::Text, with(R"("fields":[{"key":"k","label":"L","type":"Number"}])"),
       "fields[0].type: unknown variant `Number`, expected one of `text`, `number`, `color`, `toggle`, `select`"},
      {From::Text, R"("v1")", "invalid type: string \"v1\", expected struct Variation"},
      // the array form: 13 to 19 elements; optional members stand as null
      {From::Text, R"(["v","n",null,1,1,"t","b",null,null,80,5000,false,"stack"])", "ok"},
      {From::Text, R"(["v","n",null,1,1,"t","b",null,null,80,5000,false])",
       "invalid length 12, expected struct Variation with 19 elements"},
      {From::Text, R"(["v","n",null,1])", "invalid length 5, expected struct Variation with 19 elements"},
      {From::Text, R"(["v","n",null,1,1,"t","b",null,null,80,5000,false,"stack","",)"
                   R"(["fade","fade","none","none",400,350,150],false,"",[],{},1])",
       "trailing characters"},
      {From::Value, R"(["v","n",null,1,1,"t","b",null,null,80,5000,false,"stack","",)"
                    R"(["fade","fade","none","none",400,350,150],false,"",[],{},1])",
       "invalid length 20, expected fewer elements in array"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_as<Variation>(c.from, c.input), c.outcome) << c.input;
  }
}

TEST(Variation, VolumeTakesOnlyWholeBytes) {
  struct Case {
    std::string volume;
    std::string outcome;
  };
  const Case cases[] = {
      {"0", "ok"},
      {"255", "ok"},
      {"256", "volume: invalid value: integer `256`, expected u8"},
      {"-1", "volume: invalid value: integer `-1`, expected u8"},
      {"50.0", "volume: invalid type: floating point `50.0`, expected u8"},
      {"null", "volume: invalid type: null, expected u8"},
  };
  for (const auto& c : cases) {
    const std::string text =
        R"({"id":"v","name":"n","priority":1,"title":"t","body":"b","duration_ms":1,"tts":true,"layout":"l","volume":)" +
        c.volume + "}";
    EXPECT_EQ(read_as<Variation>(From::Text, text), c.outcome) << c.volume;
  }
}

TEST(Variation, MissingMembersTakeTheirDefaults) {
  const Variation v = read_ok<Variation>(with(R"("condition":null,"image":null)"));
  EXPECT_FALSE(v.condition);
  EXPECT_FALSE(v.image);
  EXPECT_FALSE(v.sound);
  EXPECT_EQ(v.weight, 1u);
  EXPECT_EQ(v.anim, kDefaultVariationAnim);
  EXPECT_TRUE(v.css.empty() && v.html.empty() && v.fields.empty() && v.field_values.empty());
  EXPECT_FALSE(v.custom_enabled);
  EXPECT_EQ(read_ok<Variation>(R"(["v1","Main",null,0,1,"{name}","{message}",null,null,80,5000,false,"stack"])"),
            read_ok<Variation>(with("")));
}

TEST(Variation, WritesAllNineteenMembers) {
  EXPECT_EQ(json::write_text(read_ok<Variation>(with(""))), kBareWritten);

  const std::string full =
      R"({"id":"v2","name":"Big","condition":{"type":"amount_at_least","value":10.0,"currency":"USD"},"priority":-5,)"
      R"("weight":0,"title":"T","body":"B","image":"media:1","sound":"builtin:chime","volume":150,)"
      R"("duration_ms":4294967295,"tts":true,"layout":"side","css":".a{}",)"
      R"("anim":{"in":"pop","out":"sink","text":"wave","text_loop":"halo","in_ms":1,"out_ms":2,"text_delay_ms":0},)"
      R"("custom_enabled":true,"html":"<b>{k}</b>","fields":[{"key":"k","label":"K","type":"text","default":"x"}],)"
      R"("field_values":{"a":[true,false],"k":"y"}})";
  const Variation v = read_ok<Variation>(full);
  EXPECT_EQ(json::write_text(v), full);
  const std::string value = json::write_compact(json::to_value(v));
  QV_EXPECT_JSON_EQ(value, full);
  EXPECT_EQ(value.rfind(R"({"anim":{"in":"pop","in_ms":1,"out":"sink","out_ms":2,"text":"wave","text_delay_ms":0,)"
                        R"("text_loop":"halo"},"body":"B","condition":{"currency":"USD","type":"amount_at_least",)"
                        R"("value":10.0},"css":".a{}","custom_enabled":true,)",
                        0),
            0u)
      << value;
}

TEST(Variation, FieldValuesAreWrittenInKeyOrderWithTheLaterRepeat) {
  const Variation v = read_ok<Variation>(with(R"("field_values":{"z":1,"b":{"y":2,"x":1},"a":null,"z":2})"));
  EXPECT_EQ(json::write_compact(json::to_value(v.field_values)), R"({"a":null,"b":{"x":1,"y":2},"z":2})");
  const std::string text = json::write_text(v);
  EXPECT_NE(text.find(R"("field_values":{"a":null,"b":{"x":1,"y":2},"z":2})"), std::string::npos) << text;
}

TEST(Variation, ValueMembersOfAnswersReplaceWhatWasThere) {
  json::Object o;
  o["variations"] = json::Value("old");
  json_map_put_variations(o, {read_ok<Variation>(with(""))});
  json_map_put_fields(o, {});
  QV_EXPECT_JSON_EQ(json::write_compact(json::Value(o)), R"({"fields":[],"variations":[)" + kBareWritten + "]}");
}

}  // namespace
}  // namespace qv::alerts
