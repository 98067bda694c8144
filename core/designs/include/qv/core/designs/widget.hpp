#pragma once
// One box on an overlay canvas or a layer of a design scene: its kind, position, size,
// free-form settings and four display switches. Plain data; any thread.
//
// Written members: id, kind, x, y, w, h and config always; locked and hidden only when
// true, rotation only when not 0, opacity only when not 1 (a NaN is written, as null).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/designs/widget_kind.hpp"
#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::designs {

struct Widget {
  std::string id;
  WidgetKind kind{};
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t w = 0;
  std::int32_t h = 0;
  // Owned by the widget kind; carried as given (an explicit null stays null).
  json::Value config = json::Object{};
  bool locked = false;
  bool hidden = false;
  float rotation = 0;  // degrees
  float opacity = 1;

  friend bool operator==(const Widget&, const Widget&) = default;
};
QV_JSON_RECORD(Widget,
               field("id", &Self::id),
               field("kind", &Self::kind),
               field("x", &Self::x),
               field("y", &Self::y),
               field("w", &Self::w),
               field("h", &Self::h),
               field("config", &Self::config, defaulted),
               field("locked", &Self::locked, defaulted, omit_if_false),
               field("hidden", &Self::hidden, defaulted, omit_if_false),
               field("rotation", &Self::rotation, defaulted, omit_if_default),
               field("opacity", &Self::opacity, defaulted, omit_if_default))

// The number for a new widget's id "<kind>-<n>": the first value of the counter, from
// its current value upwards, whose id no widget of the overlay has. Leaves the counter
// one past the number given.
[[nodiscard]] std::uint32_t next_widget_number(std::uint32_t& counter, const std::vector<Widget>& widgets,
                                               WidgetKind kind);

// Sets `name` ("widgets" or "layers") of an object being built to the widget list.
void json_map_put_widgets(json::Object& object, std::string_view name, const std::vector<Widget>& widgets);

}  // namespace qv::designs
