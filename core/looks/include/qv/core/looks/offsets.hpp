#pragma once
// Pixel shifts of a look's text block and media; overlays apply them with the "custom"
// layout. Plain data.
#include <cstdint>

#include "qv/json/read.hpp"

namespace qv::looks {

struct Offsets {
  std::int32_t text_x = 0;
  std::int32_t text_y = 0;
  std::int32_t media_x = 0;
  std::int32_t media_y = 0;

  friend bool operator==(const Offsets&, const Offsets&) = default;
};
QV_JSON_RECORD(Offsets,
               field("text_x", &Self::text_x),
               field("text_y", &Self::text_y),
               field("media_x", &Self::media_x),
               field("media_y", &Self::media_y))

}  // namespace qv::looks
