#pragma once
// ItemTarget: a scene item named by its scene and its id, the `item` / `from_item`
// member of the filter clipboard bodies (null there means no item). Only read.
// Plain value; any thread.
#include <cstdint>
#include <string>

#include "qv/json/read.hpp"

namespace qv::studio {

struct ItemTarget {
  std::string scene;
  std::int64_t id = 0;

  friend bool operator==(const ItemTarget&, const ItemTarget&) = default;
};
QV_JSON_RECORD(ItemTarget,
    field("scene", &Self::scene),
    field("id", &Self::id))

}  // namespace qv::studio
