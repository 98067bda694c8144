#pragma once
// What may enter the media library: the kind and MIME type found from a file's first
// bytes (never its name or a claimed type), and each kind's size limit. Pure; any thread.
#include <optional>
#include <string_view>

#include "qv/core/events/media_file_kind.hpp"

namespace qv::store {

using MediaKind = MediaFileKind;

struct MediaType {
  MediaKind kind = MediaKind::Image;
  std::string_view mime;
  friend bool operator==(const MediaType&, const MediaType&) = default;
};

// The kind and MIME type of the data; none when unsupported. Looks at 12 bytes at most.
[[nodiscard]] std::optional<MediaType> sniff_media(std::string_view bytes);
// Exactly one of the types sniff_media gives.
[[nodiscard]] bool is_media_mime(std::string_view mime);
// "Images can be up to 10 MB." and the like.
[[nodiscard]] std::string_view media_too_big_text(MediaKind kind);

}  // namespace qv::store
