#pragma once
// The scene switcher and rig settings (settings row `studio_scenes`; GET and PUT
// /obs/switcher). Every member has a default; range checks belong to the settings check.
// Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/show/switcher_rules.hpp"
#include "qv/json/error.hpp"
#include "qv/json/read.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"

namespace qv::show {

struct ScenesConfig {
  bool chat_enabled = false;
  std::vector<std::string> chat_allowed;
  // Scene names for Alt+1, Alt+2, … in order.
  std::vector<std::string> hotkeys;
  std::optional<std::string> brb_scene;
  bool brb_on_ads = false;
  bool brb_when_black = false;
  std::vector<std::string> brb_mute;
  bool clip_command = true;
  bool clip_on_big_moments = false;
  bool vertical_clips = false;
  bool vertical_fill = false;
  // Minutes of microphone silence before the BRB scene; 0 is off.
  std::uint32_t away_minutes = 0;
  bool clip_by_voice = false;
  bool clip_captions = false;
  bool voice_commands = false;
  bool keep_transcript = false;
  std::vector<GameScene> game_scenes;
  std::vector<EventRule> event_rules;

  friend bool operator==(const ScenesConfig&, const ScenesConfig&) = default;
};
QV_JSON_RECORD(ScenesConfig,
    field("chat_enabled", &Self::chat_enabled, defaulted),
    field("chat_allowed", &Self::chat_allowed, defaulted),
    field("hotkeys", &Self::hotkeys, defaulted),
    field("brb_scene", &Self::brb_scene, defaulted),
    field("brb_on_ads", &Self::brb_on_ads, defaulted),
    field("brb_when_black", &Self::brb_when_black, defaulted),
    field("brb_mute", &Self::brb_mute, defaulted),
    field("clip_command", &Self::clip_command, defaulted),
    field("clip_on_big_moments", &Self::clip_on_big_moments, defaulted),
    field("vertical_clips", &Self::vertical_clips, defaulted),
    field("vertical_fill", &Self::vertical_fill, defaulted),
    field("away_minutes", &Self::away_minutes, defaulted),
    field("clip_by_voice", &Self::clip_by_voice, defaulted),
    field("clip_captions", &Self::clip_captions, defaulted),
    field("voice_commands", &Self::voice_commands, defaulted),
    field("keep_transcript", &Self::keep_transcript, defaulted),
    field("game_scenes", &Self::game_scenes, defaulted),
    field("event_rules", &Self::event_rules, defaulted))

// The value form the switcher routes answer with (all 18 members, keys sorted).
[[nodiscard]] json::Value serialize_rig_settings(const ScenesConfig& config);
[[nodiscard]] Result<ScenesConfig, json::Error> scenes_config_from_value(const json::Value& value);

}  // namespace qv::show
