#pragma once
// Reading the small JSON state files of the data folder: a record or nothing, never an
// error. Every reason for nothing except a missing file is logged at WARN. A caller that
// has a ".bak" copy decides itself whether to read it. Blocking; any thread; no state.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "qv/json/read.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"

namespace qv::store {

namespace detail {
// The file's bytes, or nothing (missing: silent; unreadable or empty: logged).
[[nodiscard]] std::optional<std::string> read_json_file_bytes(const std::filesystem::path& path);
// The same judgement over bytes read some other way (e.g. through the save queue).
[[nodiscard]] std::optional<std::string> json_file_bytes(const std::filesystem::path& path,
                                                        Result<std::string, std::error_code> bytes);
void warn_unreadable_json(const std::filesystem::path& path, const json::Error& error);
void warn_failed_validation(const std::filesystem::path& path);
}  // namespace detail

// Reads the file as a `T` and gives it when `check` passes.
template <class T, class Check>
[[nodiscard]] std::optional<T> load_json_file(const std::filesystem::path& path, Check&& check) {
  auto bytes = detail::read_json_file_bytes(path);
  if (!bytes) return std::nullopt;
  auto record = json::read_text<T>(*bytes);
  if (!record) {
    detail::warn_unreadable_json(path, record.error());
    return std::nullopt;
  }
  if (!check(*record)) {
    detail::warn_failed_validation(path);
    return std::nullopt;
  }
  return std::move(*record);
}

// A type without a check always passes it.
template <class T>
[[nodiscard]] std::optional<T> load_json_file(const std::filesystem::path& path) {
  return load_json_file<T>(path, [](const T&) { return true; });
}

// A scene-collection or profile document: any JSON whose top level is an object.
[[nodiscard]] std::optional<json::Value> load_json_document(const std::filesystem::path& path);
// The same check over bytes already read from `path` (named in the warnings).
[[nodiscard]] std::optional<json::Value> parse_json_document(const std::filesystem::path& path, std::string_view bytes);

// Writes "off.json" in the plugins folder: the ids of the plugins switched off, as a
// compact JSON array of strings, through save_json_file.
[[nodiscard]] Result<void, std::error_code> save_plugin_off_list(const std::filesystem::path& plugins_folder,
                                                                 const std::vector<std::string>& ids);

}  // namespace qv::store
