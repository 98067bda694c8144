#pragma once
// The media library: one file per item in "media" of the data folder, named by the
// item's id, and one row of the media table. Files are written and renamed before the
// row exists and removed only after the row is gone, always outside the writer's lock.
// Blocking; any thread (normally the blocking pool).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"
#include "qv/store/media/media_item.hpp"

namespace qv::store {

inline constexpr std::string_view kMediaFolder = "media";
inline constexpr std::size_t kMaxMediaNameChars = 120;

// Why a file may not enter the library; each with its sentence for the user.
struct MediaRefusal {
  struct TooBig {
    MediaKind kind = MediaKind::Image;
    friend bool operator==(const TooBig&, const TooBig&) = default;
  };
  struct Unsupported {
    friend bool operator==(const Unsupported&, const Unsupported&) = default;
  };
  struct Empty {
    friend bool operator==(const Empty&, const Empty&) = default;
  };
  std::variant<TooBig, Unsupported, Empty> kind;

  [[nodiscard]] std::string text() const;
  friend bool operator==(const MediaRefusal&, const MediaRefusal&) = default;
};

using MediaError = std::variant<StoreError, MediaRefusal>;

// An item with the path of its file (which may be gone).
struct MediaFile {
  MediaItem item;
  std::filesystem::path path;
};

// The facts of an acceptable media file; none when it is empty, unsupported or too big.
[[nodiscard]] Result<std::optional<MediaFacts>, std::error_code> inspect_media_file(const std::filesystem::path& path);

// Stores the bytes as a new item. Speech names ("speech.wav", "speech.ogg") are kept only
// with keep_speech_name, so only the voices' own items are ever pruned.
[[nodiscard]] Result<MediaItem, MediaError> add_media(Db& db, std::string_view file_name, std::string_view bytes,
                                                      bool keep_speech_name);
[[nodiscard]] Result<std::optional<MediaFile>, StoreError> get_media(Db& db, std::string_view id);
// Newest first.
[[nodiscard]] Result<std::vector<MediaItem>, StoreError> list_media(Db& db);
// The oldest item with this content, when its file is still there.
[[nodiscard]] Result<std::optional<std::string>, StoreError> find_media_by_sha256(Db& db, std::string_view sha256);
// NotFound("media") when there is no such item.
[[nodiscard]] Result<void, StoreError> delete_media(Db& db, std::string_view id);
// Removes speech items created before the cutoff, except those kept; the rows deleted.
[[nodiscard]] Result<std::uint64_t, StoreError> prune_speech_media(Db& db, std::int64_t cutoff,
                                                                   const std::vector<std::string>& keep);

// The file of an item.
[[nodiscard]] std::filesystem::path media_path(const Db& db, std::string_view id);

}  // namespace qv::store
