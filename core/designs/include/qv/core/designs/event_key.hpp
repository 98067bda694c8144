#pragma once
// The kinds of alert an alert design keeps looks for. The declared order is the order
// of every map keyed by it (follow first, redeem last). Plain value; any thread.
#include <cstdint>

#include "qv/json/enum.hpp"
#include "qv/json/value.hpp"

namespace qv::designs {

enum class EventKey : std::uint8_t {
  Follow,
  Sub,
  Resub,
  Gift,
  Member,
  Bits,
  Kicks,
  Jewels,
  Tip,
  Superchat,
  Raid,
  Redeem,
};
QV_JSON_ENUM(EventKey, "follow", "sub", "resub", "gift", "member", "bits", "kicks", "jewels", "tip", "superchat",
             "raid", "redeem")

// The same set where it keys an alert design's looks.
using LookKey = EventKey;

// The key's name as a JSON string.
[[nodiscard]] inline json::Value event_key_to_value(EventKey key) { return json::Value(json::enum_of<EventKey>.name_of(key)); }

}  // namespace qv::designs
