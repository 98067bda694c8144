#include "qv/store/json_file.hpp"


#include "qv/json/parse.hpp"
#include "qv/json/write.hpp"
#include "qv/log.hpp"
#include "qv/store/durable_file.hpp"

namespace qv::store {
namespace {
constexpr std::string_view kLogTarget = "quorvel_store::durable";
}

namespace detail {

std::optional<std::string> read_json_file_bytes(const std::filesystem::path& path) {
  return json_file_bytes(path, read_file_retrying(path));
}

std::optional<std::string> json_file_bytes(const std::filesystem::path& path,
                                           Result<std::string, std::error_code> bytes) {
  if (!bytes) {
    if (bytes.error() != std::errc::no_such_file_or_directory) {
      log::warn(kLogTarget, "couldn't read JSON file", {{"error", bytes.error().message()}, {"file", path.string()}});
    }
    return std::nullopt;
  }
  if (bytes->empty()) {
    log::warn(kLogTarget, "JSON file is empty", {{"file", path.string()}});
    return std::nullopt;
  }
  return std::move(*bytes);
}

void warn_unreadable_json(const std::filesystem::path& path, const json::Error& error) {
  log::warn(kLogTarget, "JSON file is unreadable or truncated", {{"error", error.text_with_path()}, {"file", path.string()}});
}

void warn_failed_validation(const std::filesystem::path& path) {
  log::warn(kLogTarget, "JSON file failed validation", {{"file", path.string()}});
}

}  // namespace detail

std::optional<json::Value> load_json_document(const std::filesystem::path& path) {
  auto bytes = detail::read_json_file_bytes(path);
  if (!bytes) return std::nullopt;
  return parse_json_document(path, *bytes);
}

std::optional<json::Value> parse_json_document(const std::filesystem::path& path, std::string_view bytes) {
  auto value = json::parse(bytes);
  if (!value) {
    detail::warn_unreadable_json(path, value.error());
    return std::nullopt;
  }
  if (value->kind() != json::Kind::Object) {
    detail::warn_failed_validation(path);
    return std::nullopt;
  }
  return std::move(*value);
}

Result<void, std::error_code> save_plugin_off_list(const std::filesystem::path& plugins_folder,
                                                   const std::vector<std::string>& ids) {
  std::string text;
  json::Writer w(text);
  w.begin_array();
  for (const auto& id : ids) {
    w.element();
    w.string(id);
  }
  w.end_array();
  return save_json_file(plugins_folder / "off.json", text);
}

}  // namespace qv::store
