#pragma once
// The media shown with an alert's text. Plain data.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/json/read.hpp"

namespace qv::looks {

// "emblem" is the built-in art of the event kind; "image" and "video" show `ref`.
enum class MediaKind : std::uint8_t { None, Emblem, Image, Video };
QV_JSON_ENUM(MediaKind, "none", "emblem", "image", "video")

struct MediaSlot {
  MediaKind kind = MediaKind::None;
  // A media-library id, or "asset:" and a file shipped with the designs.
  std::optional<std::string> ref;
  // A second copy of a video for players that can't play `ref`.
  std::optional<std::string> alt_ref;

  friend bool operator==(const MediaSlot&, const MediaSlot&) = default;
};
// `ref` is written as null when absent, `alt_ref` left out.
QV_JSON_RECORD(MediaSlot,
               field("kind", &Self::kind),
               field("ref", &Self::ref, defaulted),
               field("alt_ref", &Self::alt_ref, defaulted, omit_if_none))

}  // namespace qv::looks
