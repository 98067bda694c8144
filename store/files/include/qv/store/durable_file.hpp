#pragma once
// Files written so that a crash never leaves a half-written one: a temporary file beside
// the target, fsync, rename, folder fsync. JSON documents also keep their last valid
// content as "<path>.bak". Blocking calls; any thread (normally the blocking pool or the
// save queue's thread). No lock of their own: the last rename of a path wins.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "qv/result.hpp"
#include "qv/store/busy_retry.hpp"

namespace qv::store {

using IoResult = Result<void, std::error_code>;

// Replaces the whole file with `bytes`, creating missing parent folders. On failure the
// target is exactly as it was and the temporary file is removed.
[[nodiscard]] IoResult write_file_atomic(const std::filesystem::path& path, std::string_view bytes);

// Waits until the save queue holds no job for `from`, then renames it over `to`.
[[nodiscard]] IoResult rename_with_retry(const std::filesystem::path& from, const std::filesystem::path& to);

// Unlinks the file; one that does not exist counts as removed.
[[nodiscard]] IoResult remove_file_retrying(const std::filesystem::path& path);

// Saves a JSON document: when the current file holds exactly one valid JSON value, that
// content goes to "<path>.bak" first (a failure there only warns), then `bytes` replace
// the file. The result is that of the document's write alone.
[[nodiscard]] IoResult save_json_file(const std::filesystem::path& path, std::string_view bytes);

// Removes a document and its ".bak"; failures are logged, never returned.
void remove_json_file(const std::filesystem::path& path);

// Reads the whole file with the busy retry.
[[nodiscard]] Result<std::string, std::error_code> read_file_retrying(const std::filesystem::path& path);

// "<path>.bak".
[[nodiscard]] std::filesystem::path bak_path(const std::filesystem::path& path);

// The next temporary name for an atomic write of `path`: "<path>.<pid>.<n>.tmp", where n
// is a process-wide counter taken anew by every call.
[[nodiscard]] std::filesystem::path next_temp_path(const std::filesystem::path& path);

}  // namespace qv::store
