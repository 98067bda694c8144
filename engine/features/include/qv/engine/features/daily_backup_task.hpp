#pragma once
// The daily backup task: every hour it looks at the newest stored backup (of any
// reason) and takes a "daily" one when that is a day old or there is none. A failure
// is logged and retried at the next hourly check. Runs on the runtime; listing and
// writing go to the blocking pool.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include <boost/asio/awaitable.hpp>

#include "qv/engine/features/task_pause.hpp"
#include "qv/store/db.hpp"
#include "qv/time/clock.hpp"

namespace qv::engine {

inline constexpr std::chrono::milliseconds kBackupCheckPause{3'600'000};
inline constexpr std::int64_t kBackupDueAfterMs = 86'400'000;
inline constexpr std::string_view kDailyBackupReason = "daily";

struct DailyBackupDeps {
  std::shared_ptr<store::Db> db;
  // Starts the cloud backup's upload in the background and returns at once.
  std::function<void()> start_cloud_backup_upload;
  const Clock* clock = &real_clock();
  TaskPause pause = timer_pause();
};

// One check; true when a backup was taken. `deps` must outlive the call.
boost::asio::awaitable<bool> daily_backup_check(const DailyBackupDeps& deps);
// Checks forever, pausing kBackupCheckPause after each.
boost::asio::awaitable<void> daily_backup_task(DailyBackupDeps deps);

}  // namespace qv::engine
