#pragma once
// The clip job list with each job's cancel handle, and the user's cancel. ClipJobs is
// used from any thread; its lock is held only for the list work.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "qv/core/diagnostics/stored_trees.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"

namespace qv::engine {

// Shared with the job's runner, which reads the flag itself as well: a wake-up reaches
// only the tasks already waiting.
struct ClipCancel {
  std::atomic<bool> cancelled{false};
  // Wakes every task waiting on the job; installed by the runner.
  std::function<void()> wake_all;
};

struct ClipJobEntry {
  diagnostics::ClipJob job;
  std::shared_ptr<ClipCancel> cancel = std::make_shared<ClipCancel>();
};

struct ClipJobs {
  std::mutex mutex;
  std::vector<ClipJobEntry> jobs;
};

// Asks a queued or running job to stop and answers its fields as they stand; the runner
// ends it. A job that already ended is answered unchanged.
[[nodiscard]] Result<diagnostics::ClipJob, EngineError> cancel_clip_job(ClipJobs& jobs, std::string_view id);

}  // namespace qv::engine
