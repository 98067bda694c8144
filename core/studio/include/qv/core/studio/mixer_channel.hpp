#pragma once
// MixerChannel: one channel of the studio's sound mixer (a source with its level,
// routing and push-to-talk settings). Only written, as a value (keys sorted).
// Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::studio {

enum class MonitorKind : std::uint8_t { Off, OnlyMe, MeAndStream };
QV_JSON_ENUM(MonitorKind, "off", "only_me", "me_and_stream")

struct MixerChannel {
  std::string name;
  std::string kind;
  // The collection's global audio channel this source fills; none for an ordinary source.
  std::optional<std::uint32_t> channel;
  float volume_db = 0;
  bool muted = false;
  MonitorKind monitor = MonitorKind::Off;
  float balance = 0.5F;
  std::int64_t sync_ms = 0;
  bool mono = false;
  std::vector<std::uint8_t> tracks;
  bool active = false;
  bool push_to_talk = false;
  std::uint32_t push_to_talk_ms = 0;
  bool push_to_mute = false;
  std::uint32_t push_to_mute_ms = 0;
  bool mic = false;
  bool shown = true;
  bool vertical_linked = false;
  bool global_main = false;
  bool global_vertical = false;
};
QV_JSON_RECORD(MixerChannel,
    field("name", &Self::name),
    field("kind", &Self::kind),
    field("channel", &Self::channel),
    field("volume_db", &Self::volume_db),
    field("muted", &Self::muted),
    field("monitor", &Self::monitor),
    field("balance", &Self::balance),
    field("sync_ms", &Self::sync_ms),
    field("mono", &Self::mono),
    field("tracks", &Self::tracks),
    field("active", &Self::active),
    field("push_to_talk", &Self::push_to_talk),
    field("push_to_talk_ms", &Self::push_to_talk_ms),
    field("push_to_mute", &Self::push_to_mute),
    field("push_to_mute_ms", &Self::push_to_mute_ms),
    field("mic", &Self::mic),
    field("shown", &Self::shown),
    field("vertical_linked", &Self::vertical_linked),
    field("global_main", &Self::global_main),
    field("global_vertical", &Self::global_vertical))

// The channels a scene's mixer shows: those that belong to the scene's canvas.
[[nodiscard]] std::vector<MixerChannel> channels_for_canvas(const std::vector<MixerChannel>& all, bool vertical);

}  // namespace qv::studio
