#include "qv/store/state/studio_settings_file.hpp"

#include <optional>
#include <string>
#include <utility>

#include "qv/json/write.hpp"
#include "qv/log.hpp"
#include "qv/store/durable_file.hpp"
#include "qv/store/json_file.hpp"
#include "qv/store/save_queue.hpp"

namespace qv::store {
namespace {

namespace queue = durable::queue;

constexpr std::string_view kLogTarget = "quorvel_store::studio";

// check: validate_studio_settings — the settings check is not in core yet; until it is,
// every record that reads passes.
bool validate_studio_settings(const settings::StudioSettings&) { return true; }

std::optional<settings::StudioSettings> read_settings_file(const std::filesystem::path& path) {
  auto bytes = detail::read_json_file_bytes(path);
  if (!bytes) return std::nullopt;
  auto record = settings::StudioSettings::from_json(std::string_view(*bytes));
  if (!record) {
    detail::warn_unreadable_json(path, record.error());
    return std::nullopt;
  }
  if (!validate_studio_settings(*record)) {
    detail::warn_failed_validation(path);
    return std::nullopt;
  }
  return std::move(*record);
}

}  // namespace

settings::StudioSettings load_studio_settings(const std::filesystem::path& path) {
  if (auto record = read_settings_file(path)) return std::move(*record);
  if (queue::is_pending(path)) return settings::StudioSettings{};
  const auto bak = bak_path(path);
  if (auto record = read_settings_file(bak)) {
    log::warn(kLogTarget, "loaded JSON fallback from .bak", {{"file", path.string()}, {"backup", bak.string()}});
    return std::move(*record);
  }
  return settings::StudioSettings{};
}

void save_studio_json(const std::filesystem::path& path, const json::Value& value) {
  queue::enqueue(path, queue::WriteJob{.bytes = json::write_pretty(value), .writer = save_json_file});
}

}  // namespace qv::store
