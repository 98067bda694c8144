#pragma once
// ItemTransform: where one scene item sits on its canvas, as the studio reports it after
// an edit and as transform requests carry it. Written as a value (keys sorted); read from
// a value or from request text, object or array form. The reader takes any `bounds` text
// and the full range of every number: the edit that applies a transform checks them.
// Plain value; any thread.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::studio {

struct ItemTransform {
  float x = 0;
  float y = 0;
  float rotation = 0;
  float scale_x = 1;
  float scale_y = 1;
  // Bits: 0 middle; 1 left, 2 right, 4 top, 8 bottom.
  std::uint32_t alignment = 0;
  std::string bounds = "none";
  std::uint32_t bounds_alignment = 0;
  float bounds_width = 0;
  float bounds_height = 0;
  std::int32_t crop_left = 0;
  std::int32_t crop_top = 0;
  std::int32_t crop_right = 0;
  std::int32_t crop_bottom = 0;
  // Size of the item's source picture; 0 when unknown.
  std::uint32_t width = 0;
  std::uint32_t height = 0;

  [[nodiscard]] json::Value serialize() const;
};
QV_JSON_RECORD(ItemTransform,
    field("x", &Self::x),
    field("y", &Self::y),
    field("rotation", &Self::rotation),
    field("scale_x", &Self::scale_x),
    field("scale_y", &Self::scale_y),
    field("alignment", &Self::alignment),
    field("bounds", &Self::bounds),
    field("bounds_alignment", &Self::bounds_alignment),
    field("bounds_width", &Self::bounds_width),
    field("bounds_height", &Self::bounds_height),
    field("crop_left", &Self::crop_left),
    field("crop_top", &Self::crop_top),
    field("crop_right", &Self::crop_right),
    field("crop_bottom", &Self::crop_bottom),
    field("width", &Self::width, defaults_to(0u)),
    field("height", &Self::height, defaults_to(0u)))

// The member a transform key names (0 to 15), or none for a key to skip.
[[nodiscard]] std::optional<std::size_t> item_transform_field(std::string_view key);

// The bounds kind's name from the number the scene collection stores: above 6 is
// "max"; missing, negative or not whole is "none".
[[nodiscard]] std::string_view bounds_name(const json::Value* stored);

}  // namespace qv::studio
