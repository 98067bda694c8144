#pragma once
// The kind of a media-library file and the largest file each kind accepts. Stored as
// its lower-case name. Plain value; any thread.
#include <cstdint>
#include <string_view>

#include "qv/json/enum.hpp"

namespace qv {

enum class MediaFileKind : std::uint8_t { Image, Sound, Video };
QV_JSON_ENUM(MediaFileKind, "image", "sound", "video")

// The name columns and query parameters hold: "image", "sound", "video".
[[nodiscard]] std::string_view media_file_kind_name(MediaFileKind k);

// Largest accepted size in bytes: 10 MiB images, 5 MiB sounds, 50 MiB videos.
[[nodiscard]] constexpr std::uint64_t media_file_limit(MediaFileKind k) {
  constexpr std::uint64_t kLimits[] = {10'485'760, 5'242'880, 52'428'800};
  return kLimits[static_cast<std::uint8_t>(k)];
}

// Whether a file of this many bytes is accepted: not empty and within the kind's limit.
[[nodiscard]] constexpr bool media_file_size_ok(MediaFileKind k, std::uint64_t bytes) {
  return bytes > 0 && bytes <= media_file_limit(k);
}

}  // namespace qv
