#pragma once
// One item of the media library as listed, and what a check of a media file measures.
// Plain values; any thread.
#include <cstdint>
#include <string>

#include "qv/json/read.hpp"
#include "qv/store/media/media_type.hpp"

namespace qv::store {

struct MediaItem {
  std::string id;  // 26 lower-case ULID characters; also the file's name
  MediaKind kind = MediaKind::Image;
  std::string name;
  std::string mime;
  std::uint64_t bytes = 0;
  std::int64_t created_at = 0;  // Unix ms
  friend bool operator==(const MediaItem&, const MediaItem&) = default;
};
QV_JSON_RECORD(MediaItem, field("id", &Self::id), field("kind", &Self::kind), field("name", &Self::name),
               field("mime", &Self::mime), field("bytes", &Self::bytes), field("created_at", &Self::created_at))

struct MediaFacts {
  MediaKind kind = MediaKind::Image;
  std::string mime;
  std::uint64_t bytes = 0;
  std::string sha256;  // 64 lower-case hex digits
  friend bool operator==(const MediaFacts&, const MediaFacts&) = default;
};

}  // namespace qv::store
