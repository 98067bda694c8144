#pragma once
// Moment detection settings (settings row `studio_moments`; /moments/config): what counts
// as a big moment, the chime, markers and the chat-spike detector. Plain value; any thread.
#include <cstdint>
#include <string>

#include "qv/json/error.hpp"
#include "qv/json/read.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"

namespace qv::show {

struct MomentsConfig {
  // Whole units of the main currency.
  std::int64_t big_tip = 500;
  std::uint64_t big_gift_value = 500;
  std::uint32_t big_sub_gift = 5;
  std::uint32_t raid_viewers = 1;
  bool first_chatters = true;
  std::string sound = "chime";
  std::uint8_t volume = 70;
  bool markers = true;
  // Chat running this many times faster than usual is a spike.
  std::uint32_t spike_factor = 3;
  std::uint32_t spike_min = 15;
  bool twitch_markers = false;
  bool youtube_chapters = false;

  friend bool operator==(const MomentsConfig&, const MomentsConfig&) = default;
};
QV_JSON_RECORD(MomentsConfig,
    field("big_tip", &Self::big_tip, defaulted),
    field("big_gift_value", &Self::big_gift_value, defaulted),
    field("big_sub_gift", &Self::big_sub_gift, defaulted),
    field("raid_viewers", &Self::raid_viewers, defaulted),
    field("first_chatters", &Self::first_chatters, defaulted),
    field("sound", &Self::sound, defaulted),
    field("volume", &Self::volume, defaulted),
    field("markers", &Self::markers, defaulted),
    field("spike_factor", &Self::spike_factor, defaulted),
    field("spike_min", &Self::spike_min, defaulted),
    field("twitch_markers", &Self::twitch_markers, defaulted),
    field("youtube_chapters", &Self::youtube_chapters, defaulted))

[[nodiscard]] json::Value serialize_moments_config(const MomentsConfig& config);
[[nodiscard]] Result<MomentsConfig, json::Error> moments_config_from_value(const json::Value& value);

}  // namespace qv::show
