// Starter layouts, rescaling of widgets and copies of an overlay.
#include "qv/core/overlays/overlay_starters.hpp"

#include <gtest/gtest.h>

#include "config_message.hpp"
#include "qv/core/overlays/overlay_check.hpp"
#include "qv/core/overlays/overlay_lookups.hpp"
#include "qv/json/write.hpp"

namespace qv::overlays {
namespace {

using designs::Widget;
using designs::WidgetKind;
using testing::js;

struct Box {
  std::int32_t x, y, w, h;
  friend bool operator==(const Box&, const Box&) = default;
};
Box box(const Widget& w) { return {w.x, w.y, w.w, w.h}; }

TEST(OverlayStarters, LayoutsPassTheOverlayCheck) {
  const auto starter = starter_widgets(OverlayPreset::Starter);
  ASSERT_EQ(starter.size(), 3u);
  EXPECT_EQ(starter[0].id, "alerts");
  EXPECT_EQ(box(starter[0]), (Box{560, 80, 800, 420}));
  EXPECT_EQ(json::write_compact(starter[0].config), R"({"rule_ids":null,"theme":"molten"})");
  EXPECT_EQ(box(starter[1]), (Box{40, 560, 520, 480}));
  EXPECT_EQ(json::write_compact(starter[1].config),
            R"({"fade_after_s":null,"font_size":20,"hide_bots":true,"hide_commands":true,"max_messages":30,)"
            R"("platforms":[],"show_badges":true,"show_platform":true,"theme":"molten"})");
  EXPECT_EQ(json::write_compact(starter[2].config),
            R"({"kinds":["follow","subscription","gift_batch","platform_gift","paid_message","tip","raid"],)"
            R"("max_items":6,"theme":"molten"})");
  EXPECT_EQ(box(starter_widgets(OverlayPreset::ChatOnly).at(0)), (Box{40, 40, 520, 1000}));
  EXPECT_EQ(starter_widgets(OverlayPreset::AlertsOnly).size(), 1u);
  EXPECT_TRUE(starter_widgets(OverlayPreset::Blank).empty());

  for (OverlayPreset p : {OverlayPreset::Starter, OverlayPreset::AlertsOnly, OverlayPreset::ChatOnly}) {
    designs::Overlay o{"", "New", "", 1920, 1080, starter_widgets(p), 0, std::nullopt};
    EXPECT_FALSE(check_overlay(o).has_value());
    o.widgets = scale_widgets(o.widgets, 1920, 1080, 320, 180);
    o.width = 320;
    o.height = 180;
    EXPECT_FALSE(check_overlay(o).has_value());
  }
}

TEST(OverlayStarters, ScalesBoxesAndFonts) {
  const std::vector<Widget> starter = starter_widgets(OverlayPreset::Starter);
  const auto scaled = scale_widgets(starter, 1920, 1080, 1280, 720);
  EXPECT_EQ(scaled[0].x, 373);
  EXPECT_EQ(scaled[0].w, 534);
  EXPECT_EQ(*scaled[1].config.find("font_size"), json::Value(13));
  EXPECT_EQ(scale_widgets(starter, 1920, 1080, 1920, 1080), starter);
  EXPECT_EQ(scale_widgets(starter, 0, 1080, 1280, 720), starter);

  struct Case {
    const char* what;
    Widget in;
    std::int32_t to_w, to_h;
    Box expected;
  } cases[] = {
      {"right edge sliver",
       make_widget("a", WidgetKind::Alerts, 1919, 0, 1, 1, json::Object{}),
       1280,
       720,
       {1279, 0, 1, 1}},
      {"image keeps its square",
       make_widget("i", WidgetKind::Layer, 0, 0, 400, 400, js(R"({"type":"image"})")),
       1920,
       540,
       {100, 0, 200, 200}},
      {"text stretches",
       make_widget("t", WidgetKind::Layer, 0, 0, 400, 400, js(R"({"type":"text"})")),
       1920,
       540,
       {0, 0, 400, 200}},
      {"full-canvas video stretches",
       make_widget("v", WidgetKind::Layer, 0, 0, 1920, 1080, js(R"({"type":"video"})")),
       1920,
       540,
       {0, 0, 1920, 540}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(box(scale_widgets({c.in}, 1920, 1080, c.to_w, c.to_h).at(0)), c.expected) << c.what;
  }

  Widget turned = make_widget("r", WidgetKind::Layer, 0, 0, 400, 200, js(R"({"type":"webcam"})"));
  turned.rotation = 90;
  EXPECT_EQ(box(scale_widgets({turned}, 1920, 1080, 960, 540).at(0)), (Box{50, 25, 100, 50}));
}

TEST(OverlayStarters, ScalesConfigNumbersWithinTheirLimits) {
  struct Case {
    std::string config;
    std::string key;
    double factor;
    std::string expected;
  } cases[] = {
      {R"({"s":20})", "s", 2.0 / 3, R"({"s":13})"}, {R"({"s":20.0})", "s", 2.0 / 3, R"({"s":13.3})"},
      {R"({"s":12})", "s", 0.5, R"({"s":10})"},    // held at the minimum
      {R"({"s":100})", "s", 0.5, R"({"s":100})"},  // outside the limits: untouched
      {R"({"s":"20"})", "s", 0.5, R"({"s":"20"})"}, {R"({"t":20})", "s", 0.5, R"({"t":20})"},
      {R"({"s":30})", "s", 10, R"({"s":72})"},
  };
  for (const Case& c : cases) {
    json::Value v = js(c.config);
    scale_config_number(*v.as_object(), c.key, c.factor, 10, 72);
    EXPECT_EQ(json::write_compact(v), c.expected) << c.config;
  }

  Widget styled =
      make_widget("g", WidgetKind::Goal, 0, 0, 100, 100, js(R"({"font_size":40,"style":{"font_size":30}})"));
  EXPECT_EQ(json::write_compact(scale_widgets({styled}, 1000, 1000, 500, 2000).at(0).config),
            R"({"font_size":20,"style":{"font_size":15}})");
}

TEST(OverlayStarters, CopiesWithANewNameAndSize) {
  designs::Overlay source{"o1",  "Main",
                          "tok", 1920,
                          1080,  starter_widgets(OverlayPreset::Starter),
                          99,    designs::DesignRef{"d", "brb", true, true}};
  const designs::Overlay same = copy_overlay(source, "Copy", std::nullopt);
  EXPECT_EQ(same.id, "");
  EXPECT_EQ(same.token, "");
  EXPECT_EQ(same.name, "Copy");
  EXPECT_EQ(same.updated_at, 0);
  EXPECT_EQ(same.widgets, source.widgets);
  EXPECT_EQ(same.design, (designs::DesignRef{"d", "brb", true, false}));

  const designs::Overlay smaller = copy_overlay(source, "Small", std::pair{1280, 720});
  EXPECT_EQ(smaller.width, 1280);
  EXPECT_EQ(smaller.widgets[0].x, 373);
  source.design.reset();
  EXPECT_FALSE(copy_overlay(source, "x", std::nullopt).design.has_value());
}

}  // namespace
}  // namespace qv::overlays
