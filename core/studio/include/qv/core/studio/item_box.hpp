#pragma once
// ItemBoxIn: one item's new box on the canvas, an element of the `items` list of the
// item boxes body. Only read. Plain value; any thread.
#include <cstdint>

#include "qv/json/read.hpp"

namespace qv::studio {

struct ItemBoxIn {
  std::int64_t id = 0;
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;

  friend bool operator==(const ItemBoxIn&, const ItemBoxIn&) = default;
};
QV_JSON_RECORD(ItemBoxIn,
    field("id", &Self::id),
    field("x", &Self::x),
    field("y", &Self::y),
    field("w", &Self::w),
    field("h", &Self::h))

}  // namespace qv::studio
