#include "qv/engine/features/clip_caption_jobs.hpp"

#include <cerrno>
#include <string>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "qv/engine/state/plain_file.hpp"
#include "qv/text/utf8.hpp"

namespace qv::engine {

namespace {

constexpr std::string_view kFileHint =
    "Close anything using the clip, check the folder can be written to, then try again.";

ClipError bad_captions_read() {
  return ApiError::new_(422, "bad_captions", "That clip's caption file can't be read.",
                        "Delete it and make the captions again.");
}

ClipError bad_captions_write() {
  return ApiError::new_(422, "bad_captions", "That caption file can't be written.", "Delete it and try again.");
}

// Reads at most `limit` + 1 bytes, so a file that grew past the limit shows it.
Result<std::string, std::error_code> read_up_to(int fd, std::uint64_t limit) {
  std::string out;
  char buf[65536];
  while (out.size() <= limit) {
    const std::size_t want = std::min<std::uint64_t>(sizeof buf, limit + 1 - out.size());
    const ssize_t n = ::read(fd, buf, want);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(std::error_code(errno, std::generic_category()));
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

}  // namespace

std::filesystem::path caption_path_of(const std::filesystem::path& clip) {
  auto p = clip;
  p.replace_extension("srt");
  return p;
}

Result<std::optional<std::vector<studio::Cue>>, ClipError> read_clip_captions(const std::filesystem::path& caption_path,
                                                                              const ParseSrt& parse_srt) {
  struct stat st {};
  if (::lstat(caption_path.c_str(), &st) != 0) return std::optional<std::vector<studio::Cue>>();
  auto file = open_plain_file(caption_path.string());
  if (!file) return fail(bad_captions_read());
  struct stat opened {};
  if (::fstat(file->fd(), &opened) != 0 || static_cast<std::uint64_t>(opened.st_size) > kCaptionFileMaxBytes) {
    return fail(bad_captions_read());
  }
  auto bytes = read_up_to(file->fd(), kCaptionFileMaxBytes);
  if (!bytes || bytes->size() > kCaptionFileMaxBytes || !is_valid_utf8(*bytes)) return fail(bad_captions_read());
  return std::optional<std::vector<studio::Cue>>(parse_srt(*bytes));
}

Result<void, ClipError> save_clip_captions(const std::filesystem::path& caption_path,
                                           const std::vector<studio::Cue>& cues, const WriteSrtFile& write_srt_file) {
  struct stat st {};
  if (::lstat(caption_path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return fail(bad_captions_write());
  if (auto ec = write_srt_file(caption_path, cues)) {
    return fail(ApiError::new_(422, "file_error", "Couldn't save the captions: " + ec.message() + ".",
                               std::string(kFileHint)));
  }
  return {};
}

bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat sa {};
  struct stat sb {};
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

namespace detail {

ClipError clip_not_found() {
  return ApiError::new_(404, "clip_not_found", "That clip isn't in the folder any more.",
                        "Reload the list; it may have been moved or deleted.");
}

Result<void, ClipError> rename_clip_and_captions(const std::filesystem::path& old_clip,
                                                 const std::filesystem::path& new_clip,
                                                 const std::filesystem::path& old_captions,
                                                 const std::filesystem::path& new_captions, bool captions_follow,
                                                 const MoveWithoutReplacing& move) {
  // Compared component by component.
  if (new_clip == old_clip) return {};

  struct stat st {};
  if (::lstat(new_captions.c_str(), &st) == 0 && !same_file(new_captions, old_captions)) {
    return fail(ApiError::new_(409, "clip_name_taken", "Captions with that name already exist beside another clip.",
                               "Pick another name."));
  }
  bool captions_moved = false;
  struct stat cap {};
  if (captions_follow && ::lstat(old_captions.c_str(), &cap) == 0 && S_ISREG(cap.st_mode)) {
    if (!move(old_captions, new_captions)) {
      return fail(ApiError::new_(409, "clip_name_taken", "Captions with that name appeared while renaming.",
                                 "Nothing was renamed. Pick another name."));
    }
    captions_moved = true;
  }

  Result<void, ClipError> renamed;
  if (same_file(new_clip, old_clip)) {
    // Only the spelling of the name changes.
    std::error_code ec;
    std::filesystem::rename(old_clip, new_clip, ec);
    if (ec) {
      renamed = fail(ApiError::new_(422, "file_error", "Couldn't rename it: " + ec.message() + ".",
                                    std::string(kFileHint)));
    }
  } else {
    renamed = move(old_clip, new_clip);
  }
  if (!renamed && captions_moved) (void)move(new_captions, old_captions);  // a failed move back stays as it is
  return renamed;
}

Result<bool, ClipError> open_clip_folder(const std::filesystem::path& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir) {
    ::closedir(dir);
    return true;
  }
  if (errno == ENOENT) return false;
  const std::error_code ec(errno, std::generic_category());
  return fail(ApiError::new_(422, "folder_unreadable", "The recordings folder can't be read: " + ec.message() + ".",
                             "Pick another folder in Settings, or check this one is still there."));
}

}  // namespace detail

}  // namespace qv::engine
