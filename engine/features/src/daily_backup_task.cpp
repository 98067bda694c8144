#include "qv/engine/features/daily_backup_task.hpp"

#include <filesystem>
#include <limits>
#include <optional>
#include <utility>

#include "qv/engine/settings/run_blocking.hpp"
#include "qv/log.hpp"
#include "qv/store/restore.hpp"
#include "saturating.hpp"

namespace qv::engine {

namespace {

constexpr std::string_view kLogTarget = "quorvel_engine::backups";

void warn_failed(const EngineError& e) {
  log::warn(kLogTarget, "couldn't take the daily backup; trying again in an hour", {{"err", e.text()}});
}

}  // namespace

boost::asio::awaitable<bool> daily_backup_check(const DailyBackupDeps& deps) {
  const std::int64_t now = deps.clock->now_ms();
  auto list_job = [db = deps.db]() -> Result<std::optional<std::int64_t>, StoreError> {
    auto list = QV_TRY(store::list_backups(db->folder()));
    if (list.empty()) return std::optional<std::int64_t>();
    return std::optional<std::int64_t>(list.front().created_at);
  };
  auto last = co_await run_blocking(std::move(list_job));
  if (!last) {
    warn_failed(last.error());
    co_return false;
  }
  if (*last && saturating_sub(now, **last) < kBackupDueAfterMs) co_return false;

  auto backup_job = [db = deps.db]() -> Result<std::filesystem::path, StoreError> {
    return db->backup(kDailyBackupReason);
  };
  auto written = co_await run_blocking(std::move(backup_job));
  if (!written) {
    warn_failed(written.error());
    co_return false;
  }
  log::info(kLogTarget, "took the daily backup");
  if (deps.start_cloud_backup_upload) deps.start_cloud_backup_upload();
  co_return true;
}

boost::asio::awaitable<void> daily_backup_task(DailyBackupDeps deps) {
  for (;;) {
    (void)co_await daily_backup_check(deps);
    co_await deps.pause(kBackupCheckPause);
  }
}

}  // namespace qv::engine
