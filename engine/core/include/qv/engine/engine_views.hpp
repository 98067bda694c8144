#pragma once
// Read-only copies of parts of the engine state for one consumer: the scene roles for the
// OBS theme, the speech audio still wanted by the alert queue, and the encoder list and
// connector states of the diagnostics report. Pure functions over values the caller has
// copied or holds under the source's lock; any thread.
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "qv/core/alerts/alert_queue.hpp"
#include "qv/core/diagnostics/diagnostics_report.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/core/show/scene_role.hpp"
#include "qv/engine/pipeline_state.hpp"
#include "qv/json/value.hpp"

namespace qv::engine {

// The OBS theme's two objects: {"starting_scene", "live_scene", "ending_scene"} and
// {"brb_scene"}, each scene name or null.
[[nodiscard]] std::pair<json::Value, json::Value> role_scenes_to_json(const show::RoleScenes& roles);

// The speech-audio media ids of the playing alert (first) and of each waiting alert, in
// queue order; alerts without speech audio are left out. The caller holds the queue lock.
[[nodiscard]] std::vector<std::string> speech_audio_ids(const alerts::AlertQueue& queue);

// The encoders of the Studio settings' non-empty "encoders" array (elements that can't be
// read are skipped), else the two built-in choices. `selected` marks the matching one.
[[nodiscard]] std::vector<diagnostics::DiagnosticsEncoder> diagnostics_encoders(
    const std::optional<json::Value>& studio_settings, const std::optional<std::string>& selected);

// For each platform that has a record in the connector status map, its state and detail,
// in the order given. The caller holds the read side of the shared record.
[[nodiscard]] std::vector<diagnostics::ConnectorReportEntry> connector_states(const PipelineState& config,
                                                                            std::span<const Platform> platforms);

}  // namespace qv::engine
