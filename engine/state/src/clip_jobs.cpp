#include "qv/engine/state/clip_jobs.hpp"

#include <algorithm>

namespace qv::engine {

Result<diagnostics::ClipJob, EngineError> cancel_clip_job(ClipJobs& jobs, std::string_view id) {
  std::lock_guard lock(jobs.mutex);
  const auto entry =
      std::find_if(jobs.jobs.begin(), jobs.jobs.end(), [&](const ClipJobEntry& e) { return e.job.id == id; });
  if (entry == jobs.jobs.end()) {
    return fail(EngineError(EngineError::Missing{"job_not_found", "That job isn't on the list.",
                                                 "Reload the list; it may have been cleared."}));
  }
  const auto state = entry->job.state;
  if (state == diagnostics::ClipJobState::Queued || state == diagnostics::ClipJobState::Running) {
    entry->cancel->cancelled.store(true);
    if (entry->cancel->wake_all) entry->cancel->wake_all();
  }
  return entry->job;
}

}  // namespace qv::engine
