#pragma once
// The show runner's configuration (settings row `studio_show`): what the start, the
// countdown's zero and the end do, the show's sources and platforms, and live watch.
// Every member has a default. Plain values; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/events/platform.hpp"
#include "qv/json/error.hpp"
#include "qv/json/read.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"

namespace qv::settings {

// What happens when the countdown reaches zero.
struct AtZero {
  bool switch_scene = true;  // key "switch": go to the live scene
  bool unmute = false;
  bool start_stream = false;
  bool record = false;
  std::optional<std::string> chat;
  bool marker = true;

  friend bool operator==(const AtZero&, const AtZero&) = default;
};
QV_JSON_RECORD(AtZero,
    field("switch", &Self::switch_scene, defaulted),
    field("unmute", &Self::unmute, defaulted),
    field("start_stream", &Self::start_stream, defaulted),
    field("record", &Self::record, defaulted),
    field("chat", &Self::chat, defaulted),
    field("marker", &Self::marker, defaulted))

// Seconds after which live watch acts on each kind of trouble; 0 turns a check off.
struct LiveWatchConfig {
  bool on = true;
  std::uint32_t mic_silent_s = 120;
  std::uint32_t camera_black_s = 10;
  std::uint32_t camera_frozen_s = 30;
  std::uint32_t destination_down_s = 30;

  friend bool operator==(const LiveWatchConfig&, const LiveWatchConfig&) = default;
};
QV_JSON_RECORD(LiveWatchConfig,
    field("on", &Self::on, defaulted),
    field("mic_silent_s", &Self::mic_silent_s, defaulted),
    field("camera_black_s", &Self::camera_black_s, defaulted),
    field("camera_frozen_s", &Self::camera_frozen_s, defaulted),
    field("destination_down_s", &Self::destination_down_s, defaulted))

inline constexpr const char* kDefaultRecapMessage = "Thanks for hanging out! Big love to {thanks}. See you next stream.";

struct ShowConfig {
  std::optional<std::string> preset_id;
  std::optional<std::string> starting_scene;
  std::uint32_t countdown_s = 0;
  std::optional<std::string> live_scene;
  bool alerts_on = true;
  bool discord = true;
  bool bot_on = true;
  bool replay_buffer = false;
  bool start_stream = false;
  std::optional<std::string> ending_scene;
  bool stop_stream = false;
  std::uint32_t stop_delay_s = 30;
  // None: no thank-you message.
  std::optional<std::string> recap_message = kDefaultRecapMessage;
  std::vector<std::string> mic_sources;
  std::vector<std::string> cam_sources;
  std::uint32_t min_disk_gb = 10;
  std::vector<Platform> platforms;
  AtZero at_zero;
  LiveWatchConfig watch;

  friend bool operator==(const ShowConfig&, const ShowConfig&) = default;
};
QV_JSON_RECORD(ShowConfig,
    field("preset_id", &Self::preset_id, defaulted),
    field("starting_scene", &Self::starting_scene, defaulted),
    field("countdown_s", &Self::countdown_s, defaulted),
    field("live_scene", &Self::live_scene, defaulted),
    field("alerts_on", &Self::alerts_on, defaulted),
    field("discord", &Self::discord, defaulted),
    field("bot_on", &Self::bot_on, defaulted),
    field("replay_buffer", &Self::replay_buffer, defaulted),
    field("start_stream", &Self::start_stream, defaulted),
    field("ending_scene", &Self::ending_scene, defaulted),
    field("stop_stream", &Self::stop_stream, defaulted),
    field("stop_delay_s", &Self::stop_delay_s, defaulted),
    field("recap_message", &Self::recap_message, defaulted),
    field("mic_sources", &Self::mic_sources, defaulted),
    field("cam_sources", &Self::cam_sources, defaulted),
    field("min_disk_gb", &Self::min_disk_gb, defaulted),
    field("platforms", &Self::platforms, defaulted),
    field("at_zero", &Self::at_zero, defaulted),
    field("watch", &Self::watch, defaulted))

// The value form (keys sorted), for answers and for merging an update.
[[nodiscard]] json::Value show_config_to_value(const ShowConfig& config);
// Reads a merged update back; the stored row is read with json::read_text<ShowConfig>.
[[nodiscard]] Result<ShowConfig, json::Error> show_config_from_value(const json::Value& value);

}  // namespace qv::settings
