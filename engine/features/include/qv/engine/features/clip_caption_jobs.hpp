#pragma once
// File jobs of the clip library: reading and writing a clip's caption file (SubRip,
// beside the clip with the extension "srt") and listing the recordings folder. Each
// failure is the API's error record. Blocking: run on the blocking pool; no engine lock.
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "qv/core/studio/cue.hpp"
#include "qv/errors/api_error.hpp"
#include "qv/result.hpp"

namespace qv::engine {

using ClipError = ApiError;

// A caption file is read only up to this size.
inline constexpr std::uint64_t kCaptionFileMaxBytes = 1'048'576;

// The clip library's SubRip reader and writer (the writer replaces the file whole).
using ParseSrt = std::function<std::vector<studio::Cue>(std::string_view text)>;
using WriteSrtFile = std::function<std::error_code(const std::filesystem::path& path,
                                                   const std::vector<studio::Cue>& cues)>;

// The clip's path with its extension replaced by "srt".
[[nodiscard]] std::filesystem::path caption_path_of(const std::filesystem::path& clip);

// None when nothing is at the path; 422 "bad_captions" for anything that is not a
// plain, unlinked, unchanging UTF-8 file of at most kCaptionFileMaxBytes.
[[nodiscard]] Result<std::optional<std::vector<studio::Cue>>, ClipError> read_clip_captions(
    const std::filesystem::path& caption_path, const ParseSrt& parse_srt);

// Never writes through a link or into a folder standing at the path.
[[nodiscard]] Result<void, ClipError> save_clip_captions(const std::filesystem::path& caption_path,
                                                         const std::vector<studio::Cue>& cues,
                                                         const WriteSrtFile& write_srt_file);

// The entries `scan` gives for the folder, less those whose file name is being recorded
// now, in scan order. A folder that does not exist lists nothing; one that can't be
// opened is 422 "folder_unreadable".
template <class Entry>
[[nodiscard]] Result<std::vector<Entry>, ClipError> list_clip_folder(
    const std::filesystem::path& folder, const std::set<std::string>& recording,
    const std::function<std::vector<Entry>(const std::filesystem::path&)>& scan,
    const std::function<std::string(const Entry&)>& file_name_of);

// The clip library's move that never replaces an existing file; its refusal is passed on.
using MoveWithoutReplacing =
    std::function<Result<void, ClipError>(const std::filesystem::path& from, const std::filesystem::path& to)>;

// Both exist and are the same file (device and inode).
[[nodiscard]] bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

// Renames a clip and, when `captions_follow`, its caption file with it; then answers the
// clip's entry at the new name (`load_entry`, none: 404 "clip_not_found"). Every failure
// leaves the folder as it was, except a failed move back of the captions.
template <class Entry>
[[nodiscard]] Result<Entry, ClipError> rename_clip_files(
    const std::filesystem::path& old_clip, const std::filesystem::path& new_clip,
    const std::filesystem::path& old_captions, const std::filesystem::path& new_captions, bool captions_follow,
    const MoveWithoutReplacing& move,
    const std::function<std::optional<Entry>(const std::filesystem::path&)>& load_entry);

namespace detail {
// The rename itself: everything but reading the entry back.
[[nodiscard]] Result<void, ClipError> rename_clip_and_captions(
    const std::filesystem::path& old_clip, const std::filesystem::path& new_clip,
    const std::filesystem::path& old_captions, const std::filesystem::path& new_captions, bool captions_follow,
    const MoveWithoutReplacing& move);
[[nodiscard]] ClipError clip_not_found();
// Opens the folder for listing: false when it does not exist, the refusal when it can't.
[[nodiscard]] Result<bool, ClipError> open_clip_folder(const std::filesystem::path& folder);
}  // namespace detail

template <class Entry>
Result<std::vector<Entry>, ClipError> list_clip_folder(
    const std::filesystem::path& folder, const std::set<std::string>& recording,
    const std::function<std::vector<Entry>(const std::filesystem::path&)>& scan,
    const std::function<std::string(const Entry&)>& file_name_of) {
  const bool exists = QV_TRY(detail::open_clip_folder(folder));
  if (!exists) return std::vector<Entry>{};
  std::vector<Entry> entries = scan(folder);
  if (!recording.empty()) {
    std::erase_if(entries, [&](const Entry& e) { return recording.contains(file_name_of(e)); });
  }
  return entries;
}

template <class Entry>
Result<Entry, ClipError> rename_clip_files(
    const std::filesystem::path& old_clip, const std::filesystem::path& new_clip,
    const std::filesystem::path& old_captions, const std::filesystem::path& new_captions, bool captions_follow,
    const MoveWithoutReplacing& move,
    const std::function<std::optional<Entry>(const std::filesystem::path&)>& load_entry) {
  QV_TRY(detail::rename_clip_and_captions(old_clip, new_clip, old_captions, new_captions, captions_follow, move));
  auto entry = load_entry(new_clip);
  if (!entry) return fail(detail::clip_not_found());
  return std::move(*entry);
}

}  // namespace qv::engine
