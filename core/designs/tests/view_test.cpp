// The alert design view sent with rendered alerts, and the store's displaced defaults.
#include <gtest/gtest.h>

#include <limits>

#include "qv/core/designs/alert_design_view.hpp"
#include "qv/core/designs/displaced_default.hpp"
#include "read_outcome.hpp"

namespace qv::designs {
namespace {

using namespace qv::designs::testing;

const std::string kLook =
    R"({"frame":"pill","layout":"text","media":{"kind":"none"},"media_size":0,"title":"t",)"
    R"("font":{"family":"Inter","source":"system","size":40,"weight":700},)"
    R"("colors":{"text":"a","highlight":"b","plate":"c","accent":"d","outline":"e"},)"
    R"("plate":false,"shadow":"none","anim":{"in":"none","out":"none","text":"none","in_ms":0,"out_ms":0},)"
    R"("sound":{"builtin":"none","volume":0},"duration_ms":1})";

std::string view(std::string_view extra) {
  return R"({"design_id":"d","variation_id":"v","event_key":"tip","branded":true,"look":)" + kLook +
         R"(,"title_parts":[{"text":"Ann","hl":true},{"text":" tipped","hl":false}],"body_parts":[])" +
         std::string(extra) + "}";
}

TEST(AlertDesignView, ReadsWithTheIntensityDefault) {
  const ReadCase cases[] = {
      {text_message<AlertDesignView>, view(""), "ok"},
      {text_message<AlertDesignView>, view(R"(,"intensity":2)"), "ok"},
      {text_message<AlertDesignView>, view(R"(,"intensity":null)"), "invalid type: null, expected f32"},
      {value_message<AlertDesignView>, view(R"(,"event_key":"cheer")"),
       "unknown variant `cheer`, expected one of `follow`, `sub`, `resub`, `gift`, `member`, `bits`, `kicks`, "
       "`jewels`, `tip`, `superchat`, `raid`, `redeem`"},
      {value_message<AlertDesignView>, view(R"(,"title_parts":[{"text":"x"}])"), "missing field `hl`"},
      {value_message<AlertDesignView>, R"({"design_id":"d"})", "missing field `variation_id`"},
  };
  expect_outcomes(cases);
  EXPECT_EQ(read_ok<AlertDesignView>(view("")).intensity, 1.0f);
}

TEST(AlertDesignView, WritesItsValueTreeWithSortedKeys) {
  AlertDesignView v = read_ok<AlertDesignView>(view(""));
  const std::string text = value_text(v);
  EXPECT_EQ(text.substr(0, 45), R"({"body_parts":[],"branded":true,"design_id":")");
  EXPECT_NE(text.find(R"("event_key":"tip","intensity":1.0,"look":{"anim":)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("tts":{"enabled":false,"min_amount":0.0}},"title_parts":[{"hl":true,"text":"Ann"},)"),
            std::string::npos)
      << text;
  v.intensity = std::numeric_limits<float>::infinity();
  EXPECT_NE(value_text(v).find(R"("intensity":null)"), std::string::npos);
  EXPECT_NE(json::write_text(v).find(R"("intensity":null)"), std::string::npos);

  json::Object o;
  json_map_put_text_parts(o, "body_parts", {TextPart{"x", false}});
  EXPECT_EQ(json::write_compact(json::Value(o)), R"({"body_parts":[{"hl":false,"text":"x"}]})");
}

const std::string kVariation =
    R"({"id":"v1","name":"Default","condition":null,"priority":0,"title":"{name}","body":"","image":null,)"
    R"("sound":null,"volume":80,"duration_ms":5000,"tts":false,"layout":"above"})";

TEST(DisplacedDefault, ReadsAndWritesTheList) {
  using List = std::vector<DisplacedDefault>;
  const ReadCase cases[] = {
      {text_message<List>, R"([{"rule_id":"r1","variation":)" + kVariation + "}]", "ok"},
      {text_message<List>, R"([["r1",)" + kVariation + "]]", "ok"},
      {text_message<List>, R"([["r1"]])", "invalid length 1, expected struct DisplacedDefault with 2 elements"},
      {text_message<List>, R"([{}])", "missing field `rule_id`"},
      {text_message<List>, R"([{"rule_id":"r1","extra":{}}])", "missing field `variation`"},
      {text_message<List>, R"(["r1"])", "invalid type: string \"r1\", expected struct DisplacedDefault"},
      {text_message<List>, R"([{"rule_id":"r1","variation":{}}])", "missing field `id`"},
  };
  expect_outcomes(cases);

  const List list = read_ok<List>(R"([{"variation":)" + kVariation + R"(,"rule_id":"r2"},{"rule_id":"r1","variation":)" +
                               kVariation + "}]");
  std::string out;
  serialize_displaced_defaults(list, out);
  EXPECT_EQ(out.substr(0, 31), R"([{"rule_id":"r2","variation":{")");
  EXPECT_NE(out.find(R"(}},{"rule_id":"r1","variation":{)"), std::string::npos);
  EXPECT_EQ(read_ok<List>(out), list);
  std::string empty;
  serialize_displaced_defaults({}, empty);
  EXPECT_EQ(empty, "[]");
}

}  // namespace
}  // namespace qv::designs
