#pragma once
// What a design holds, by its kind: an alert design's looks, a theme's scenes, one
// scene, or one styled widget. Plain data; any thread.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "qv/core/designs/design_enums.hpp"
#include "qv/core/designs/event_looks.hpp"
#include "qv/core/designs/scene.hpp"
#include "qv/core/designs/widget_kind.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv::designs {

struct AlertContent {
  EventLooksMap events;
  // Looks tried before `events` for the alerts of one platform; left out when empty.
  std::map<Platform, EventLooksMap> platform_events;

  friend bool operator==(const AlertContent&, const AlertContent&) = default;
};
QV_JSON_RECORD(AlertContent,
               field("events", &Self::events),
               field("platform_events", &Self::platform_events, defaulted, omit_if_empty))

struct ThemeContent {
  std::vector<Scene> scenes;
  std::optional<std::string> alert_design;  // id of the alert design that goes with the theme

  friend bool operator==(const ThemeContent&, const ThemeContent&) = default;
};
QV_JSON_RECORD(ThemeContent, field("scenes", &Self::scenes), field("alert_design", &Self::alert_design, defaulted))

struct WidgetContent {
  WidgetKind widget{};
  std::int32_t w = 0;
  std::int32_t h = 0;
  json::Value config = json::Object{};  // as the widget kind reads it; null stays null
  json::Value style;                    // required; null is a value

  friend bool operator==(const WidgetContent&, const WidgetContent&) = default;
};
QV_JSON_RECORD(WidgetContent,
               field("widget", &Self::widget),
               field("w", &Self::w),
               field("h", &Self::h),
               field("config", &Self::config, defaulted),
               field("style", &Self::style))

// Alternatives in DesignKind order.
using DesignContent = std::variant<AlertContent, ThemeContent, Scene, WidgetContent>;

[[nodiscard]] inline DesignKind kind_of(const DesignContent& c) { return static_cast<DesignKind>(c.index()); }

// Reads the `content` of a design whose kind is known, from its buffered copy.
[[nodiscard]] Result<DesignContent, json::Error> read_design_content(DesignKind kind, const json::Content& content);

}  // namespace qv::designs
