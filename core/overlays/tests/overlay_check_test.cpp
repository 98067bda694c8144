// The overlay check's order and texts, and the lookups over layer widgets.
#include "qv/core/overlays/overlay_check.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "config_message.hpp"
#include "qv/core/overlays/overlay_lookups.hpp"

namespace qv::overlays {
namespace {

using designs::Overlay;
using designs::Widget;
using designs::WidgetKind;
using testing::js;

Widget chat(std::string id, std::int32_t x = 0, std::int32_t w = 100) {
  return make_widget(std::move(id), WidgetKind::Chat, x, 0, w, 100, json::Object{});
}

Overlay canvas(std::vector<Widget> widgets = {}) {
  Overlay o;
  o.name = "Main";
  o.width = 1920;
  o.height = 1080;
  o.widgets = std::move(widgets);
  return o;
}

std::string outcome(const Overlay& o) {
  const auto e = check_overlay(o);
  return e ? e->text() : "ok";
}

// An object config whose compact text is exactly `bytes` long.
json::Value config_of_size(std::size_t bytes) {
  const std::size_t overhead = std::string(R"({"p":""})").size();
  return json::Object{{"p", std::string(bytes - overhead, 'x')}};
}

TEST(OverlayCheck, RefusesWithTheFirstFailure) {
  using Edit = std::function<void(Overlay&)>;
  const std::string emoji = "\xF0\x9F\x98\x80";
  std::string sixty_emoji;
  for (int i = 0; i < 60; ++i) sixty_emoji += emoji;
  struct Case {
    const char* what;
    Edit edit;
    std::string expected;
  } cases[] = {
      {"plain", [](Overlay&) {}, "ok"},
      {"60 emoji", [&](Overlay& o) { o.name = sixty_emoji; }, "ok"},
      {"61 emoji", [&](Overlay& o) { o.name = sixty_emoji + emoji; },
       "the name can't be empty or longer than 60 characters"},
      {"empty name", [](Overlay& o) { o.name.clear(); }, "the name can't be empty or longer than 60 characters"},
      {"spaces name", [](Overlay& o) { o.name = "   "; }, "ok"},
      {"smallest", [](Overlay& o) { o.width = 320, o.height = 180; }, "ok"},
      {"largest", [](Overlay& o) { o.width = 7680, o.height = 4320; }, "ok"},
      {"narrow", [](Overlay& o) { o.width = 319, o.height = 180; }, "the canvas must be between 320×180 and 7680×4320"},
      {"tall", [](Overlay& o) { o.width = 7680, o.height = 4321; }, "the canvas must be between 320×180 and 7680×4320"},
      {"40 widgets",
       [](Overlay& o) {
         for (int i = 0; i < 40; ++i) o.widgets.push_back(chat("w" + std::to_string(i)));
       },
       "ok"},
      {"41 broken widgets",
       [](Overlay& o) {
         for (int i = 0; i < 41; ++i) o.widgets.push_back(chat("same", -5));
       },
       "an overlay can hold at most 40 widgets"},
      {"duplicate outside",
       [](Overlay& o) {
         o.widgets = {chat("a"), chat("a", -1)};
       },
       "two widgets share the id 'a'"},
      {"full width", [](Overlay& o) { o.widgets = {chat("a", 0, 1920)}; }, "ok"},
      {"past the edge", [](Overlay& o) { o.widgets = {chat("a", 1, 1920)}; },
       "widget 'a' is outside the canvas or has no size"},
      {"no width", [](Overlay& o) { o.widgets = {chat("a", 0, 0)}; },
       "widget 'a' is outside the canvas or has no size"},
      {"negative x", [](Overlay& o) { o.widgets = {chat("a", -1)}; },
       "widget 'a' is outside the canvas or has no size"},
      {"overflow", [](Overlay& o) { o.widgets = {chat("a", 10, std::numeric_limits<std::int32_t>::max())}; },
       "widget 'a' is outside the canvas or has no size"},
      {"list config", [](Overlay& o) { o.widgets = {chat("a")}, o.widgets[0].config = json::Array{}; },
       "widget 'a': settings must be an object under 64 KB"},
      {"null config", [](Overlay& o) { o.widgets = {chat("a")}, o.widgets[0].config = nullptr; },
       "widget 'a': settings must be an object under 64 KB"},
      {"64 KB config", [](Overlay& o) { o.widgets = {chat("a")}, o.widgets[0].config = config_of_size(65536); }, "ok"},
      {"64 KB + 1", [](Overlay& o) { o.widgets = {chat("a")}, o.widgets[0].config = config_of_size(65537); },
       "widget 'a': settings must be an object under 64 KB"},
      {"turns",
       [](Overlay& o) {
         o.widgets = {chat("a"), chat("b")}, o.widgets[0].rotation = 360, o.widgets[1].rotation = -360;
       },
       "ok"},
      {"over a turn", [](Overlay& o) { o.widgets = {chat("a")}, o.widgets[0].rotation = 360.5f; },
       "widget 'a': rotation must be -360 to 360 degrees and opacity 0 to 1"},
      {"opacity 0", [](Overlay& o) { o.widgets = {chat("a")}, o.widgets[0].opacity = 0; }, "ok"},
      {"opacity 1.01", [](Overlay& o) { o.widgets = {chat("a")}, o.widgets[0].opacity = 1.01f; },
       "widget 'a': rotation must be -360 to 360 degrees and opacity 0 to 1"},
      {"opacity NaN", [](Overlay& o) { o.widgets = {chat("a")}, o.widgets[0].opacity = std::nanf(""); },
       "widget 'a': rotation must be -360 to 360 degrees and opacity 0 to 1"},
      {"unknown label source",
       [](Overlay& o) {
         o.widgets = {make_widget("l1", WidgetKind::Label, 0, 0, 10, 10, js(R"({"source":"views"})"))};
       },
       "label 'l1': config.source: unknown label source 'views'."},
      {"label with a bad style",
       [](Overlay& o) {
         o.widgets = {make_widget("l1", WidgetKind::Label, 0, 0, 10, 10,
                                  js(R"({"source":"latest_sub","style":{"radius":65}})"))};
       },
       "widget 'l1': config.style.radius: must be a number from 0 to 64."},
      {"counter goal 0",
       [](Overlay& o) { o.widgets = {make_widget("c", WidgetKind::Counter, 0, 0, 10, 10, js(R"({"goal":0})"))}; },
       "widget 'c': config.goal: must be between 1 and 100000000, or empty for none."},
      {"layer",
       [](Overlay& o) { o.widgets = {make_widget("x", WidgetKind::Layer, 0, 0, 10, 10, js(R"({"type":"brand"})"))}; },
       "ok"},
      {"layer style is not looked at",
       [](Overlay& o) {
         o.widgets = {make_widget("x", WidgetKind::Layer, 0, 0, 10, 10, js(R"({"type":"brand","style":"line"})"))};
       },
       "ok"},
      {"bad layer",
       [](Overlay& o) { o.widgets = {make_widget("x", WidgetKind::Layer, 0, 0, 10, 10, js(R"({"type":"blob"})"))}; },
       "layer 'x': config.type: \"blob\" isn't one of image, video, text, shape, frame, webcam, brand, fx, music, "
       "sound."},
      {"design link",
       [](Overlay& o) {
         o.design = designs::DesignRef{"d1", "brb", false, true};
       },
       "ok"},
      {"damaged design link",
       [](Overlay& o) {
         o.design = designs::DesignRef{"d1", "", false, true};
       },
       "layer 'design': the design link is damaged"},
      {"long design id",
       [](Overlay& o) {
         o.design = designs::DesignRef{std::string(81, 'd'), "brb", false, false};
       },
       "layer 'design': the design link is damaged"},
  };
  for (const Case& c : cases) {
    Overlay o = canvas();
    c.edit(o);
    EXPECT_EQ(outcome(o), c.expected) << c.what;
  }
}

TEST(OverlayLookups, AnswerFromLayerWidgetsOnly) {
  Widget poster = make_widget("v", WidgetKind::Layer, 0, 0, 10, 10, js(R"({"type":"video","poster":"m1"})"));
  poster.hidden = true;
  Widget hidden_brand = make_widget("b", WidgetKind::Layer, 0, 0, 10, 10, js(R"({"type":"brand"})"));
  hidden_brand.hidden = true;
  const Widget chat_media = make_widget("c", WidgetKind::Chat, 0, 0, 10, 10, js(R"({"media":"m2","type":"sound"})"));
  const Widget number_media = make_widget("n", WidgetKind::Layer, 0, 0, 10, 10, js(R"({"media":3,"type":7})"));
  const Overlay o = canvas({poster, hidden_brand, chat_media, number_media});

  EXPECT_TRUE(uses_media(o, "m1"));
  EXPECT_FALSE(uses_media(o, "m2"));
  EXPECT_FALSE(uses_media(o, "3"));
  EXPECT_FALSE(has_sound_layer(o));
  EXPECT_FALSE(has_brand_layer(o));

  Widget music = make_widget("m", WidgetKind::Layer, 0, 0, 10, 10, js(R"({"type":"music"})"));
  music.hidden = true;
  Widget brand = hidden_brand;
  brand.hidden = false;
  const Overlay o2 = canvas({music, brand});
  EXPECT_TRUE(has_sound_layer(o2));
  EXPECT_TRUE(has_brand_layer(o2));
}

}  // namespace
}  // namespace qv::overlays
