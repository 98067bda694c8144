#include "qv/store/media/media_type.hpp"

#include <array>

namespace qv::store {
namespace {

bool starts_at(std::string_view bytes, std::size_t offset, std::string_view magic) {
  return bytes.size() >= offset + magic.size() && bytes.substr(offset, magic.size()) == magic;
}

constexpr std::array<std::string_view, 9> kMimes{"image/png", "image/jpeg", "image/gif",  "image/webp", "audio/mpeg",
                                                 "audio/ogg", "audio/wav",  "video/webm", "video/mp4"};

}  // namespace

std::optional<MediaType> sniff_media(std::string_view b) {
  using K = MediaKind;
  if (b.size() < 2) return std::nullopt;
  if (starts_at(b, 0, "\x89PNG\r\n\x1A\n")) return MediaType{K::Image, "image/png"};
  if (starts_at(b, 0, "\xFF\xD8\xFF")) return MediaType{K::Image, "image/jpeg"};
  if (starts_at(b, 0, "GIF87a") || starts_at(b, 0, "GIF89a")) return MediaType{K::Image, "image/gif"};
  if (starts_at(b, 0, "RIFF") && starts_at(b, 8, "WEBP")) return MediaType{K::Image, "image/webp"};
  if (starts_at(b, 0, "RIFF") && starts_at(b, 8, "WAVE")) return MediaType{K::Sound, "audio/wav"};
  if (starts_at(b, 0, "OggS")) return MediaType{K::Sound, "audio/ogg"};
  if (starts_at(b, 0, "ID3")) return MediaType{K::Sound, "audio/mpeg"};
  // An MPEG audio frame header: eleven sync bits.
  if (static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) >= 0xE0) {
    return MediaType{K::Sound, "audio/mpeg"};
  }
  if (starts_at(b, 0, "\x1A\x45\xDF\xA3")) return MediaType{K::Video, "video/webm"};
  if (starts_at(b, 4, "ftyp")) return MediaType{K::Video, "video/mp4"};
  return std::nullopt;
}

bool is_media_mime(std::string_view mime) {
  for (auto m : kMimes) {
    if (m == mime) return true;
  }
  return false;
}

std::string_view media_too_big_text(MediaKind kind) {
  switch (kind) {
    case MediaKind::Image:
      return "Images can be up to 10 MB.";
    case MediaKind::Sound:
      return "Sounds can be up to 5 MB.";
    case MediaKind::Video:
      return "Videos can be up to 50 MB.";
  }
  return {};
}

}  // namespace qv::store
