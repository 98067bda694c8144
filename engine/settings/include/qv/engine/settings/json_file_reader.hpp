#pragma once
// Reading a small JSON state file with its ".bak" copy as the fallback: a record or
// nothing, never an error; each reason for nothing but a missing file is one WARN. Reads
// see what the save queue will leave on disk and never write, repair or remove a file.
// Blocking; any thread (normally the blocking pool); no state.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "qv/json/read.hpp"
#include "qv/store/durable_file.hpp"
#include "qv/store/json_file.hpp"

namespace qv::engine {

namespace detail {
// The bytes the save queue would leave at `path`, or nothing (missing: silent).
[[nodiscard]] std::optional<std::string> read_json_bytes(const std::filesystem::path& path);
[[nodiscard]] bool removal_queued(const std::filesystem::path& path);
void warn_fallback_used(const std::filesystem::path& path, const std::filesystem::path& backup);
}  // namespace detail

// One file, no fallback. `check(const T&)` returns true to accept the record.
template <class T, class Check>
[[nodiscard]] std::optional<T> read_json_file(const std::filesystem::path& path, Check&& check) {
  auto bytes = detail::read_json_bytes(path);
  if (!bytes) return std::nullopt;
  auto record = json::read_text<T>(*bytes);
  if (!record) {
    store::detail::warn_unreadable_json(path, record.error());
    return std::nullopt;
  }
  if (!check(*record)) {
    store::detail::warn_failed_validation(path);
    return std::nullopt;
  }
  return std::move(*record);
}

// The file, else its ".bak" unless a removal of the file is queued (that removal takes
// the backup too).
template <class T, class Check>
[[nodiscard]] std::optional<T> load_json_file(const std::filesystem::path& path, Check&& check) {
  if (auto record = read_json_file<T>(path, check)) return record;
  if (detail::removal_queued(path)) return std::nullopt;
  const auto backup = store::bak_path(path);
  auto record = read_json_file<T>(backup, check);
  if (record) detail::warn_fallback_used(path, backup);
  return record;
}

template <class T>
[[nodiscard]] std::optional<T> load_json_file(const std::filesystem::path& path) {
  return load_json_file<T>(path, [](const T&) { return true; });
}

}  // namespace qv::engine
