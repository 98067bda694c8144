#include "qv/engine/settings/json_file_reader.hpp"

#include <system_error>

#include "qv/log.hpp"
#include "qv/store/save_queue.hpp"

namespace qv::engine::detail {
namespace {
// The durable store's target: these warnings belong with its own.
constexpr std::string_view kLogTarget = "quorvel_store::durable";
}  // namespace

std::optional<std::string> read_json_bytes(const std::filesystem::path& path) {
  auto bytes = store::durable::queue::read_file(path);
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

bool removal_queued(const std::filesystem::path& path) { return store::durable::queue::is_pending(path); }

void warn_fallback_used(const std::filesystem::path& path, const std::filesystem::path& backup) {
  log::warn(kLogTarget, "loaded JSON fallback from .bak", {{"file", path.string()}, {"backup", backup.string()}});
}

}  // namespace qv::engine::detail
