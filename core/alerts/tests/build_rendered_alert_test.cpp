// Building the rendered alert: texts with custom fields, clamping, speech and the
// custom HTML block.
#include "qv/core/alerts/build_rendered_alert.hpp"

#include <gtest/gtest.h>

#include "sample_events.hpp"

namespace qv::alerts {
namespace {

using namespace testing;

const AlertRule kRule = [] {
  AlertRule r;
  r.id = "r1";
  return r;
}();

TEST(BuildRenderedAlert, CopiesClampsAndRenders) {
  struct Case {
    std::uint8_t volume;
    std::uint32_t duration;
    std::uint8_t volume_out;
    std::uint32_t duration_out;
  };
  const Case cases[] = {{150, 500, 100, 1000}, {100, 90000, 100, 60000}, {0, 7000, 0, 7000}};
  for (const Case& c : cases) {
    Variation v = Variation::default_named("v1", "{name} tipped {amount}!");
    v.volume = c.volume;
    v.duration_ms = c.duration;
    v.image = "img1";
    v.css = ".a{}";
    const RenderedAlert a = build_rendered_alert("al-1", kRule, v, tip(500, "USD", PaymentStatus::Captured, "hi"));
    EXPECT_EQ(a.volume, c.volume_out);
    EXPECT_EQ(a.duration_ms, c.duration_out);
    EXPECT_EQ(a.alert_id, "al-1");
    EXPECT_EQ(a.event_id, "ev-1");
    EXPECT_EQ(a.rule_id, "r1");
    EXPECT_EQ(a.variation_id, "v1");
    EXPECT_EQ(a.kind, "tip");
    EXPECT_EQ(a.platform, Platform::Tips);
    EXPECT_EQ(a.title, "Tia tipped $5!");
    EXPECT_EQ(a.body, "hi");
    EXPECT_EQ(a.image, "img1");
    EXPECT_EQ(a.css, ".a{}");
    EXPECT_EQ(a.anim, v.anim);
    EXPECT_FALSE(a.tts_text);
    EXPECT_FALSE(a.tts_audio);
    EXPECT_FALSE(a.custom);
    EXPECT_FALSE(a.design);
  }
}

TEST(BuildRenderedAlert, SpeechAndTestFlag) {
  Variation v = Variation::default_named("v", "T");
  v.tts = true;
  struct Case {
    std::string body;
    Event event;
    std::optional<std::string> tts;
    bool test;
  };
  const Case cases[] = {
      {"   ", follow(), std::nullopt, false},
      {"{message}", sub(Tier1{}, 1, "hello"), "hello", false},
      {" {message} ", sub(Tier1{}, 1, "hello"), " hello ", false},
      {"{message}", follow(Platform::Twitch, EventOrigin::Test), std::nullopt, true},
      {"x", follow(Platform::Twitch, EventOrigin::Replay), "x", false},
  };
  for (const Case& c : cases) {
    v.body = c.body;
    const RenderedAlert a = build_rendered_alert("a", kRule, v, c.event);
    EXPECT_EQ(a.tts_text, c.tts) << c.body;
    EXPECT_EQ(a.test, c.test) << c.body;
  }
}

TEST(BuildRenderedAlert, CustomFieldsAndTheCustomBlock) {
  Variation v = Variation::default_named("v", "{greeting} {size} {on} {list} {name}");
  v.body = "{message}";
  v.fields = {
      CustomField{"greeting", "G", CustomFieldType::Text, "hi", {}, {}, {}},
      CustomField{"size", "S", CustomFieldType::Number, 1, {}, {}, {}},
      CustomField{"on", "O", CustomFieldType::Toggle, false, {}, {}, {}},
      CustomField{"list", "L", CustomFieldType::Text, json::Value(json::Array{json::Value(1)}), {}, {}, {}},
      CustomField{"name", "N", CustomFieldType::Text, "not me", {}, {}, {}},
  };
  v.field_values = {{"size", json::Value(2.5)}, {"on", json::Value(true)}};
  v.html = "<p>{greeting}</p>";

  const std::string long_message(3000, 'm');
  const RenderedAlert plain = build_rendered_alert("a", kRule, v, sub(Tier1{}, 1, long_message));
  EXPECT_EQ(plain.title, "hi 2.5 true  Ann");
  EXPECT_EQ(plain.body, long_message);
  EXPECT_FALSE(plain.custom);
  EXPECT_EQ(json::write_text(plain).find("\"custom\""), std::string::npos);

  v.custom_enabled = true;
  const RenderedAlert a = build_rendered_alert("a", kRule, v, sub(Tier1{}, 1, long_message));
  ASSERT_TRUE(a.custom);
  EXPECT_EQ(a.custom->html, "<p>{greeting}</p>");
  EXPECT_EQ(a.custom->fields.at("greeting"), json::Value("hi"));
  EXPECT_EQ(a.custom->fields.at("size"), json::Value(2.5));
  EXPECT_EQ(a.custom->fields.at("on"), json::Value(true));
  EXPECT_EQ(a.custom->vars.at("message"), std::string(2000, 'm'));
  EXPECT_EQ(a.custom->vars.at("name"), "Ann");
  EXPECT_FALSE(a.custom->vars.contains("greeting"));
}

}  // namespace
}  // namespace qv::alerts
