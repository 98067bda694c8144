#include "qv/core/settings/obs_hotkeys.hpp"

#include <array>
#include <string_view>

namespace qv::settings {

json::Value obs_hotkey_names() {
  static constexpr std::array<std::string_view, 30> kNames{"go_live",
                                                           "end_stream",
                                                           "record",
                                                           "start_record",
                                                           "stop_record",
                                                           "pause_record",
                                                           "unpause_record",
                                                           "split_record",
                                                           "chapter",
                                                           "replay",
                                                           "start_replay",
                                                           "stop_replay",
                                                           "save_replay",
                                                           "virtualcam",
                                                           "start_virtualcam",
                                                           "stop_virtualcam",
                                                           "studio_mode",
                                                           "transition",
                                                           "swap_scenes",
                                                           "fade_to_black",
                                                           "screenshot",
                                                           "vertical:show_preview",
                                                           "vertical:hide_preview",
                                                           "vertical:toggle_preview",
                                                           "vertical:screenshot",
                                                           "performance_mode",
                                                           "performance_mode_on",
                                                           "performance_mode_off",
                                                           "undo",
                                                           "redo"};
  json::Array names;
  names.reserve(kNames.size());
  for (std::string_view n : kNames) names.emplace_back(std::string(n));
  return json::Value(std::move(names));
}

}  // namespace qv::settings
