#include "qv/engine/engine_views.hpp"

#include "qv/core/studio/encoder_entries.hpp"
#include "qv/engine/engine.hpp"
#include "qv/engine/features/prune_task.hpp"

namespace qv::engine {
namespace {

json::Value scene_or_null(const std::optional<std::string>& name) {
  return name ? json::Value(*name) : json::Value(nullptr);
}

diagnostics::DiagnosticsEncoder builtin(std::string id, std::string label, bool hardware,
                                        const std::optional<std::string>& selected) {
  const bool is_selected = selected && *selected == id;
  return {.codec = "H.264", .hardware = hardware, .id = std::move(id), .label = std::move(label),
          .selected = is_selected};
}

}  // namespace

std::pair<json::Value, json::Value> role_scenes_to_json(const show::RoleScenes& roles) {
  json::Object show{{"starting_scene", scene_or_null(roles.starting)},
                    {"live_scene", scene_or_null(roles.live)},
                    {"ending_scene", scene_or_null(roles.ending)}};
  json::Object rig{{"brb_scene", scene_or_null(roles.brb)}};
  return {json::Value(std::move(show)), json::Value(std::move(rig))};
}

std::vector<std::string> speech_audio_ids(const alerts::AlertQueue& queue) { return alert_queue_tts_audio(queue); }

std::vector<diagnostics::DiagnosticsEncoder> diagnostics_encoders(const std::optional<json::Value>& studio_settings,
                                                                  const std::optional<std::string>& selected) {
  if (studio_settings) {
    if (const auto* object = studio_settings->as_object()) {
      auto it = object->find("encoders");
      if (it != object->end()) {
        if (const auto* list = it->second.as_array(); list && !list->empty()) {
          std::optional<std::string_view> current;
          if (selected) current = *selected;
          return studio::encoder_entries_from_json(*list, current);
        }
      }
    }
  }
  return {builtin("ffmpeg_hardware", "Hardware (NVENC, AMF or Quick Sync)", true, selected),
          builtin("obs_x264", "x264", false, selected)};
}

std::vector<diagnostics::ConnectorReportEntry> connector_states(const PipelineState& config,
                                                                std::span<const Platform> platforms) {
  std::vector<diagnostics::ConnectorReportEntry> out;
  for (Platform platform : platforms) {
    auto it = config.bot.statuses.find(std::string(platform_name(platform)));
    if (it == config.bot.statuses.end()) continue;
    out.push_back({.platform = platform, .state = it->second.state, .detail = it->second.detail});
  }
  return out;
}

show::RoleScenes Engine::role_scenes() const {
  show::RoleScenes roles;
  const settings::ShowConfig show = state_->studio.show.get();
  roles.starting = show.starting_scene;
  roles.live = show.live_scene;
  roles.ending = show.ending_scene;
  roles.brb = state_->studio.scenes.get().brb_scene;
  return roles;
}

}  // namespace qv::engine
