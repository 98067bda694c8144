#include "qv/store/state/cloud_backup_state_file.hpp"

#include <optional>
#include <string>
#include <utility>

#include "qv/log.hpp"
#include "qv/store/durable_file.hpp"
#include "qv/store/json_file.hpp"
#include "qv/store/save_queue.hpp"

namespace qv::store {
namespace {

constexpr std::string_view kLogTarget = "quorvel_store::cloud_backup";

std::optional<cloud::backup::Saved> read_state_file(const std::filesystem::path& path) {
  auto bytes = detail::read_json_file_bytes(path);
  if (!bytes) return std::nullopt;
  auto state = cloud::backup::read_state(*bytes);
  if (!state) {
    detail::warn_unreadable_json(path, state.error());
    return std::nullopt;
  }
  return std::move(*state);
}

}  // namespace

std::filesystem::path cloud_backup_state_path(const std::filesystem::path& data_dir) {
  return data_dir / "cloud-backup" / std::string(cloud::backup::kStateFileName);
}

cloud::backup::Saved load_cloud_backup_state(const std::filesystem::path& data_dir) {
  const auto path = cloud_backup_state_path(data_dir);
  if (auto state = read_state_file(path)) return std::move(*state);
  // A queued job will rewrite the file and its copy; the copy may be stale until then.
  if (durable::queue::is_pending(path)) return cloud::backup::Saved{};
  const auto bak = bak_path(path);
  if (auto state = read_state_file(bak)) {
    log::warn(kLogTarget, "loaded JSON fallback from .bak", {{"file", path.string()}, {"backup", bak.string()}});
    return std::move(*state);
  }
  return cloud::backup::Saved{};
}

Result<void, std::error_code> save_cloud_backup_state(const std::filesystem::path& data_dir,
                                                      const cloud::backup::Saved& state) {
  const auto path = cloud_backup_state_path(data_dir);
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  if (ec) return fail(ec);
  return save_json_file(path, cloud::backup::write_state(state));
}

}  // namespace qv::store
