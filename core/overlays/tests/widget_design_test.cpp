// Widget design content: its check with the paths rewritten, and stamping live settings.
#include "qv/core/overlays/widget_design.hpp"

#include <gtest/gtest.h>

#include "config_message.hpp"
#include "qv/json/write.hpp"

namespace qv::overlays {
namespace {

using designs::WidgetContent;
using designs::WidgetKind;
using testing::js;
using testing::outcome;

WidgetContent content(WidgetKind kind, std::int32_t w, std::int32_t h, std::string_view config,
                      std::string_view style = "{}") {
  return WidgetContent{kind, w, h, js(config), js(style)};
}

// A config whose compact text is exactly `bytes` long.
json::Value config_of_size(std::size_t bytes) {
  return json::Object{{"p", std::string(bytes - std::string(R"({"p":""})").size(), 'x')}};
}

TEST(WidgetDesign, ChecksContentInOrder) {
  WidgetContent at_limit = content(WidgetKind::Chat, 40, 20, "{}");
  at_limit.config = config_of_size(16384);
  WidgetContent over_limit = at_limit;
  over_limit.config = config_of_size(16385);
  struct Case {
    const char* what;
    WidgetContent in;
    std::string expected;
  } cases[] = {
      {"smallest", content(WidgetKind::Chat, 40, 20, "{}"), "ok"},
      {"16 KB", at_limit, "ok"},
      {"16 KB + 1", over_limit, "content.config: the settings are too big."},
      {"layer", content(WidgetKind::Layer, 0, 0, "[]"),
       "content.widget: a widget design styles a live widget, not a layer."},
      {"wide", content(WidgetKind::Chat, 1921, 20, "{}"), "content.w: must be 40 to 1920 px."},
      {"short", content(WidgetKind::Chat, 40, 19, "{}"), "content.h: must be 20 to 1080 px."},
      {"styled config", content(WidgetKind::Chat, 40, 20, R"({"style":{}})"),
       "content.config: must be the widget's settings, without its style."},
      {"list config", content(WidgetKind::Chat, 40, 20, "[]"),
       "content.config: must be the widget's settings, without its style."},
      {"style", content(WidgetKind::Chat, 40, 20, "{}", R"({"radius":65})"),
       "content.style.radius: must be a number from 0 to 64."},
      {"null style", content(WidgetKind::Chat, 40, 20, "{}", "null"), "content.style: must be an object."},
      {"settings", content(WidgetKind::Counter, 40, 20, R"({"goal":0})"),
       "content.config.goal: must be between 1 and 100000000, or empty for none."},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome(check_widget_design_content(c.in)), c.expected) << c.what;
}

TEST(WidgetDesign, StampsObjectsOnly) {
  const auto stamped = stamp_design_content(
      content(WidgetKind::Chat, 40, 20, R"({"branded":true,"a":1})", R"({"radius":4})"), "d7", false);
  EXPECT_EQ(json::write_compact(stamped), R"({"a":1,"branded":false,"design_id":"d7","style":{"radius":4}})");
  EXPECT_EQ(stamp_design_content(content(WidgetKind::Chat, 40, 20, "[1]"), "d7", true), js("[1]"));
}

}  // namespace
}  // namespace qv::overlays
