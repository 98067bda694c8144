#pragma once
// What the diagnostics keep across gatherings; one per engine, shared by the preview
// route and the support archive. Any thread.
#include <functional>
#include <optional>

#include "qv/core/golive/stream_health.hpp"
#include "qv/engine/diagnostics/system_info_snapshot.hpp"
#include "qv/engine/locked.hpp"
#include "qv/json/value.hpp"
#include "qv/rt/async_mutex.hpp"

namespace qv::engine {

// Brings the running stream's record up to date from the live go-live and studio figures
// (the figures are none without a studio).
using RunningHealthUpdate =
    std::function<void(golive::StreamHealthRecord& record, const std::optional<json::Value>& studio_figures)>;

struct DiagnosticsState {
  explicit DiagnosticsState(SystemProbe probe = probe_os_facts) : system_info(std::move(probe)) {}

  // Callers hold it across a whole gathering, so one runs at a time.
  rt::AsyncMutex diagnostics_lock;
  SystemInfoSnapshot system_info;
  // The record of the stream that is running, if any; its lock only guards copies.
  Locked<std::optional<golive::StreamHealthRecord>> running_stream_health;
  // Set by the go-live wiring; without it the kept record is reported as it stands.
  RunningHealthUpdate update_running_stream_health;
};

}  // namespace qv::engine
