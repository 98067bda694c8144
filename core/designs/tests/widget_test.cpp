// Widgets and scenes: the readers' acceptance rules and words, the omissions of the
// writers, and the numbering of new widgets.
#include "qv/core/designs/scene.hpp"
#include "qv/core/designs/widget.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

#include "read_outcome.hpp"

namespace qv::designs {
namespace {

using namespace qv::designs::testing;

const std::string kKinds =
    "one of `alerts`, `chat`, `events`, `goal`, `label`, `viewers`, `poll`, `giveaway`, `end_credits`, "
    "`emote_wall`, `chat_highlight`, `counter`, `layer`";

// A widget object; members named in `extra` replace the base ones.
std::string widget(std::string_view extra) {
  const std::pair<std::string, std::string> base[] = {
      {"id", R"("w1")"}, {"kind", R"("chat")"}, {"x", "0"}, {"y", "0"}, {"w", "400"}, {"h", "600"}};
  std::string out = "{";
  for (const auto& [key, value] : base) {
    if (extra.find("\"" + key + "\":") != std::string_view::npos) continue;
    out += (out.size() > 1 ? "," : "") + ("\"" + key + "\":" + value);
  }
  return out + std::string(extra) + "}";
}

TEST(Widget, ReadsWhatEachReaderTakes) {
  const ReadCase cases[] = {
      {value_message<Widget>, widget(""), "ok"},
      {value_message<Widget>, widget(R"(,"x":-2147483648)"), "ok"},
      {value_message<Widget>, widget(R"(,"x":10.0)"), "invalid type: floating point `10.0`, expected i32"},
      {text_message<Widget>, widget(R"(,"y":1e1)"), "invalid type: floating point `10.0`, expected i32"},
      {value_message<Widget>, widget(R"(,"x":2147483648)"), "invalid value: integer `2147483648`, expected i32"},
      {content_message<Widget>, widget(R"(,"w":"10")"), "invalid type: string \"10\", expected i32"},
      {value_message<Widget>, widget(R"(,"kind":"Layer")"), "unknown variant `Layer`, expected " + kKinds},
      {text_message<Widget>, widget(R"(,"kind":"end_credits")"), "ok"},
      {text_message<Widget>, widget(R"(,"kind":{"layer":null})"), "ok"},
      {value_message<Widget>, widget(R"(,"kind":{"layer":null})"), "ok"},
      // A scene's layers come from buffered content, which also takes {} as the name's value.
      {content_message<Widget>, widget(R"(,"kind":{"layer":{}})"), "ok"},
      {value_message<Widget>, widget(R"(,"kind":{"layer":{}})"), "invalid type: map, expected unit"},
      {value_message<Widget>, widget(R"(,"kind":{"layer":null,"chat":null})"),
       "invalid value: map, expected map with a single key"},
      {value_message<Widget>, widget(R"(,"kind":3)"), "invalid type: integer `3`, expected string or map"},
      {value_message<Widget>, widget(R"(,"locked":1)"), "invalid type: integer `1`, expected a boolean"},
      {value_message<Widget>, widget(R"(,"hidden":null)"), "invalid type: null, expected a boolean"},
      {value_message<Widget>, widget(R"(,"rotation":null)"), "invalid type: null, expected f32"},
      {value_message<Widget>, widget(R"(,"config":null,"z":[1,{"a":2}])"), "ok"},
      {text_message<Widget>, widget(R"(,"opacity":1,"opacity":1)"), "duplicate field `opacity`"},
      {content_message<Widget>, widget(R"(,"opacity":1,"opacity":1)"), "duplicate field `opacity`"},
      {value_message<Widget>, widget(R"(,"opacity":0,"opacity":1)"), "ok"},
      {value_message<Widget>, R"({"x":0,"y":0,"w":1,"h":1})", "missing field `id`"},
      {value_message<Widget>, R"({"id":"w1","w":1})", "missing field `kind`"},
      {value_message<Widget>, R"({"id":"w1","kind":"goal","y":0,"w":1})", "missing field `x`"},
      {value_message<Widget>, R"(["w1","goal",10,10,640,72])", "ok"},
      {value_message<Widget>, R"(["w1","goal",10,10,640])", "invalid length 5, expected struct Widget with 11 elements"},
      {value_message<Widget>, R"(["w1","goal",1,1,1,1,{},false,false,0,1,0])",
       "invalid length 12, expected fewer elements in array"},
      {content_message<Widget>, R"(["w1","goal",1,1,1,1,{},false,false,0,1,0])",
       "invalid length 12, expected 11 elements in sequence"},
      {text_message<Widget>, R"(["w1","goal",1,1,1,1,{},false,false,0,1,0])", "trailing characters"},
      {value_message<Widget>, R"("w1")", "invalid type: string \"w1\", expected struct Widget"},
      {value_message<std::vector<Widget>>, "null", "invalid type: null, expected a sequence"},
      {value_message<std::vector<Widget>>, "[]", "ok"},
  };
  expect_outcomes(cases);
}

TEST(Widget, ListErrorsFromTextNameTheirPath) {
  auto r = json::read_text<std::vector<Widget>>("[" + widget("") + ",\n" + widget(R"(,"kind":"Chat")") + "]");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().text_with_path(), "[1].kind: unknown variant `Chat`, expected " + kKinds + " at line 2 column 52");
  auto missing = json::read_text<std::vector<Widget>>(R"([{"id":"w"}])");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().text_with_path(), "[0]: missing field `kind` at line 1 column 11");
}

TEST(Widget, KeepsDefaultsAndFloatsAsRead) {
  const Widget w = read_ok<Widget>(widget(R"(,"opacity":1,"rotation":90,"config":null)"));
  EXPECT_EQ(w.kind, WidgetKind::Chat);
  EXPECT_TRUE(w.config.is_null());
  EXPECT_EQ(w.rotation, 90.0f);
  EXPECT_EQ(w.opacity, 1.0f);
  const Widget d = read_ok<Widget>(widget(""));
  EXPECT_EQ(d.config, json::Value(json::Object{}));
  EXPECT_FALSE(d.locked || d.hidden);
  EXPECT_EQ(d.rotation, 0.0f);
  EXPECT_EQ(d.opacity, 1.0f);
}

TEST(Widget, WritesOnlyWhatDiffersFromTheDefaults) {
  struct Case {
    std::string input;
    std::string text;   // straight to text, declared order
    std::string value;  // the value form, keys in byte order
  };
  const Case cases[] = {
      {widget(R"(,"z":3)"), R"({"id":"w1","kind":"chat","x":0,"y":0,"w":400,"h":600,"config":{}})",
       R"({"config":{},"h":600,"id":"w1","kind":"chat","w":400,"x":0,"y":0})"},
      {widget(R"(,"locked":false,"hidden":false,"rotation":0,"opacity":1)"),
       R"({"id":"w1","kind":"chat","x":0,"y":0,"w":400,"h":600,"config":{}})",
       R"({"config":{},"h":600,"id":"w1","kind":"chat","w":400,"x":0,"y":0})"},
      {widget(R"(,"locked":true,"rotation":90,"opacity":0.5)"),
       R"({"id":"w1","kind":"chat","x":0,"y":0,"w":400,"h":600,"config":{},"locked":true,"rotation":90.0,"opacity":0.5})",
       R"({"config":{},"h":600,"id":"w1","kind":"chat","locked":true,"opacity":0.5,"rotation":90.0,"w":400,"x":0,"y":0})"},
      {widget(R"(,"hidden":true,"opacity":0.1,"rotation":-90,"x":-20)"),
       R"({"id":"w1","kind":"chat","x":-20,"y":0,"w":400,"h":600,"config":{},"hidden":true,"rotation":-90.0,"opacity":0.1})",
       R"({"config":{},"h":600,"hidden":true,"id":"w1","kind":"chat","opacity":0.10000000149011612,"rotation":-90.0,"w":400,"x":-20,"y":0})"},
      {widget(R"(,"config":{"b":{"d":1,"c":2},"a":[2.5,-1]})"),
       R"({"id":"w1","kind":"chat","x":0,"y":0,"w":400,"h":600,"config":{"a":[2.5,-1],"b":{"c":2,"d":1}}})",
       R"({"config":{"a":[2.5,-1],"b":{"c":2,"d":1}},"h":600,"id":"w1","kind":"chat","w":400,"x":0,"y":0})"},
      {widget(R"(,"config":null)"), R"({"id":"w1","kind":"chat","x":0,"y":0,"w":400,"h":600,"config":null})",
       R"({"config":null,"h":600,"id":"w1","kind":"chat","w":400,"x":0,"y":0})"},
  };
  for (const Case& c : cases) {
    const Widget w = read_ok<Widget>(c.input);
    EXPECT_EQ(json::write_text(w), c.text) << c.input;
    EXPECT_EQ(value_text(w), c.value) << c.input;
    EXPECT_EQ(read_ok<Widget>(c.text), w) << c.input;
  }
}

TEST(Widget, WritesNaNAndLeavesOutNegativeZero) {
  Widget w;
  w.id = "w";
  w.rotation = -0.0f;
  w.opacity = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(json::write_text(w), R"({"id":"w","kind":"alerts","x":0,"y":0,"w":0,"h":0,"config":{},"opacity":null})");
  EXPECT_EQ(json::write_text(std::vector<Widget>{}), "[]");
}

TEST(Widget, PutsTheListUnderTheCallersName) {
  json::Object o{{"widgets", json::Value("old")}};
  json_map_put_widgets(o, "widgets", {read_ok<Widget>(widget(""))});
  json_map_put_widgets(o, "layers", {});
  EXPECT_EQ(json::write_compact(json::Value(o)),
            R"({"layers":[],"widgets":[{"config":{},"h":600,"id":"w1","kind":"chat","w":400,"x":0,"y":0}]})");
}

TEST(Widget, NumbersNewWidgetsFromTheFirstFreeId) {
  auto with_ids = [](std::vector<std::string> ids) {
    std::vector<Widget> out;
    for (auto& id : ids) out.push_back(Widget{.id = id});
    return out;
  };
  struct Case {
    std::vector<std::string> ids;
    WidgetKind kind;
    std::uint32_t start;
    std::uint32_t number;
  };
  const Case cases[] = {
      {{}, WidgetKind::Chat, 1, 1},
      {{"chat-1", "chat-3", "alerts-2"}, WidgetKind::Chat, 1, 2},
      {{"chat-1", "chat-3", "alerts-2"}, WidgetKind::Alerts, 1, 1},
      {{"Chat-1", "chat-01", "chat-1 "}, WidgetKind::Chat, 1, 1},
      {{"end_credits-1", "end_credits-2"}, WidgetKind::EndCredits, 1, 3},
      {{"goal-5"}, WidgetKind::Goal, 5, 6},
  };
  for (const Case& c : cases) {
    std::uint32_t counter = c.start;
    EXPECT_EQ(next_widget_number(counter, with_ids(c.ids), c.kind), c.number);
    EXPECT_EQ(counter, c.number + 1);
  }
}

TEST(Scene, ReadsAndWritesItsSixMembers) {
  const std::string base = R"("key":"brb","name":"Be right back","width":1920,"height":1080)";
  const ReadCase cases[] = {
      {content_message<Scene>, "{" + base + R"(,"layers":[]})", "ok"},
      {content_message<Scene>, "{" + base + R"(,"background":null,"layers":[]})", "ok"},
      {content_message<Scene>, "{" + base + "}", "missing field `layers`"},
      {content_message<Scene>, "{" + base + R"(,"layers":null})", "invalid type: null, expected a sequence"},
      {content_message<Scene>, "{" + base + R"(,"layers":[],"layers":[]})", "duplicate field `layers`"},
      {content_message<Scene>, R"({"name":"x","layers":[]})", "missing field `key`"},
      {content_message<Scene>, R"(["brb","B",1920,1080])", "invalid length 5, expected struct Scene with 6 elements"},
      {content_message<Scene>, R"(["brb","B",1920,1080,null])", "invalid length 5, expected struct Scene with 6 elements"},
      {content_message<Scene>, R"(["brb","B",1920])", "invalid length 3, expected struct Scene with 6 elements"},
      {content_message<Scene>, R"(["brb","B",1920,1080,"#000",[]])", "ok"},
      {content_message<Scene>, "7", "invalid type: integer `7`, expected struct Scene"},
  };
  expect_outcomes(cases);

  const Scene s = read_ok<Scene>("{" + base + R"(,"z":1,"layers":[{"id":"t","kind":"layer","x":1,"y":2,"w":3,"h":4}]})");
  EXPECT_EQ(json::write_text(s),
            R"({"key":"brb","name":"Be right back","width":1920,"height":1080,"background":null,"layers":[{"id":"t","kind":"layer","x":1,"y":2,"w":3,"h":4,"config":{}}]})");
  EXPECT_EQ(value_text(s),
            R"({"background":null,"height":1080,"key":"brb","layers":[{"config":{},"h":4,"id":"t","kind":"layer","w":3,"x":1,"y":2}],"name":"Be right back","width":1920})");
}

}  // namespace
}  // namespace qv::designs
