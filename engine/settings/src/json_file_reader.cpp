#include "qv/engine/settings/json_file_reader.hpp"

#include <system_error>

#include "qv/log.hpp"
#include "qv/store/json_file.hpp"
#include "qv/store/save_queue.hpp"

namespace qv::engine::detail {
namespace {
// The durable store's target: these warnings belong with its own.
constexpr std::string_view kLogTarget = "quorvel_store::durable";
}  // namespace

std::optional<std::string> read_json_bytes(const std::filesystem::path& path) {
  return store::detail::json_file_bytes(path, store::durable::queue::read_file(path));
}

bool removal_queued(const std::filesystem::path& path) { return store::durable::queue::is_pending(path); }

void warn_fallback_used(const std::filesystem::path& path, const std::filesystem::path& backup) {
  log::warn(kLogTarget, "loaded JSON fallback from .bak", {{"file", path.string()}, {"backup", backup.string()}});
}

}  // namespace qv::engine::detail
