#pragma once
// StreamMarker: one moment marked in a stream, as the marker routes answer it. Only
// written, as a value. Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/core/events/platform.hpp"
#include "qv/json/read.hpp"

namespace qv::studio {

// What made the marker.
enum class MarkerKind : std::uint8_t { Tip, Superchat, Bits, Gift, Raid, FirstChatter, ChatSpike, Clip, Manual, Scene };
QV_JSON_ENUM(MarkerKind, "tip", "superchat", "bits", "gift", "raid", "first_chatter", "chat_spike", "clip", "manual",
             "scene")

struct StreamMarker {
  std::int64_t id = 0;
  // When it was made, Unix milliseconds.
  std::int64_t at = 0;
  // From the stream's start; none outside a stream.
  std::optional<std::int64_t> offset_ms;
  MarkerKind kind = MarkerKind::Manual;
  std::string label;
  // The platform of the event behind it.
  std::optional<Platform> platform;
  // A clip was asked for here.
  bool clip = false;
};
QV_JSON_RECORD(StreamMarker,
    field("id", &Self::id),
    field("at", &Self::at),
    field("offset_ms", &Self::offset_ms),
    field("kind", &Self::kind),
    field("label", &Self::label),
    field("platform", &Self::platform),
    field("clip", &Self::clip))

}  // namespace qv::studio
