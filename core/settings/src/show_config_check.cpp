#include "qv/core/settings/show_config_check.hpp"

#include <algorithm>

#include "qv/core/templates/template.hpp"
#include "qv/text/char_props.hpp"
#include "qv/text/clean_name.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::settings {

namespace {

constexpr std::size_t kMaxChatChars = 400;
constexpr std::size_t kMaxSources = 10;

bool has_control_char(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const DecodedChar c = decode_char(text, i);
    if (is_control(c.value)) return true;
    i += c.size;
  }
  return false;
}

bool is_blank_or_long(std::string_view text) {
  return trim_unicode_ws(text).empty() || char_count(text) > kMaxChatChars;
}

struct WatchRule {
  const char* key;
  std::uint32_t LiveWatchConfig::*member;
  std::uint32_t low;
  std::uint32_t high;
};

}  // namespace

std::optional<std::string> check_show_config(const ShowConfig& config) {
  const std::pair<const char*, const std::optional<std::string>*> scenes[] = {
      {"starting_scene", &config.starting_scene},
      {"live_scene", &config.live_scene},
      {"ending_scene", &config.ending_scene}};
  for (const auto& [key, scene] : scenes)
    if (*scene && !is_clean_name(**scene)) return std::string(key) + ": a scene name of 1 to 100 characters.";

  if (config.countdown_s != 0 && (config.countdown_s < 10 || config.countdown_s > 3600))
    return "countdown_s: 10 seconds to 1 hour, or 0 for no countdown.";

  if (const auto& chat = config.at_zero.chat; chat && (is_blank_or_long(*chat) || has_control_char(*chat)))
    return "at_zero.chat: 1 to 400 characters on one line, or turn it off.";

  if (const auto& recap = config.recap_message) {
    if (is_blank_or_long(*recap)) return "recap_message: 1 to 400 characters, or turn it off.";
    if (auto parsed = templates::parse_template(*recap); !parsed) return "recap_message: " + parsed.error().message();
  }

  if (config.mic_sources.size() > kMaxSources || config.cam_sources.size() > kMaxSources)
    return "mic_sources: 10 sources at most each.";
  const auto bad_name = [](const std::string& name) { return !is_clean_name(name); };
  if (std::ranges::any_of(config.mic_sources, bad_name) || std::ranges::any_of(config.cam_sources, bad_name))
    return "mic_sources: source names are 1 to 100 characters.";

  if (config.stop_delay_s > 600) return "stop_delay_s: 0 to 600 seconds.";
  if (config.min_disk_gb > 10'000) return "min_disk_gb: up to 10000 GB.";

  const WatchRule rules[] = {{"watch.mic_silent_s", &LiveWatchConfig::mic_silent_s, 30, 1800},
                             {"watch.camera_black_s", &LiveWatchConfig::camera_black_s, 5, 600},
                             {"watch.camera_frozen_s", &LiveWatchConfig::camera_frozen_s, 10, 600},
                             {"watch.destination_down_s", &LiveWatchConfig::destination_down_s, 10, 600}};
  for (const WatchRule& r : rules) {
    const std::uint32_t v = config.watch.*r.member;
    if (v != 0 && (v < r.low || v > r.high))
      return std::string(r.key) + ": " + std::to_string(r.low) + " to " + std::to_string(r.high) +
             " seconds, or 0 for off.";
  }
  return std::nullopt;
}

}  // namespace qv::settings
