#pragma once
// Device health findings of the live watch: one studio reading in, findings out (a mic
// without sound, a black or frozen camera, a destination without the stream, talking
// into a muted mic, a quiet voice, a blank scene). A finding is raised once when its
// condition has lasted long enough and withdrawn once when it ends. The caller owns the
// memory and holds its lock around each call.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qv/core/settings/show_config.hpp"
#include "qv/json/read.hpp"

namespace qv::health {

using settings::LiveWatchConfig;

struct ShowMicReading {
  std::string name;
  float level_db = -100;  // highest channel peak, dBFS
};

struct CameraReading {
  std::string name;
  bool black = false;
  std::uint64_t signature = 0;  // equal fingerprints: an unchanged picture
};

struct DestinationReading {
  std::string name;
  bool receiving = false;
};

// Every microphone the studio meters. Levels in dBFS.
struct MicReading {
  std::string name;
  float peak_db = -100;
  float magnitude_db = -100;
  float input_peak_db = -100;  // before the fader and the mute
  float volume_db = 0;         // the fader
  bool muted = false;
  bool gated = false;   // its noise gate is closed
  bool speech = false;  // voice detected
  bool listed = false;  // one of the show's mic sources
};

struct LiveWatchReading {
  std::vector<ShowMicReading> show_mics;
  std::vector<CameraReading> cameras;
  std::vector<DestinationReading> destinations;
  std::vector<MicReading> mics;
  std::optional<std::string> scene_on_air;
  bool scene_blank = false;    // nothing visible in the scene on air
  bool program_black = false;  // the studio reports the program output black
  std::int64_t now_ms = 0;     // engine clock
  bool on_fixed_scene = false; // starting, ending or BRB scene on air
};

struct MicSample {
  std::int64_t at_ms = 0;
  float peak_db = 0;
  float magnitude_db = 0;
  bool speech = false;
};

struct MicMemory {
  std::optional<std::int64_t> muted_warning_cleared_at;
  std::optional<std::int64_t> silent_since;
  std::deque<MicSample> samples;
  std::uint32_t talk_ticks = 0;
  std::uint32_t hush_ticks = 0;
  std::uint32_t gated_ticks = 0;
  std::uint32_t signal_ticks = 0;
};

struct LiveWatchMemory {
  std::optional<std::int64_t> scene_blank_since;
  std::map<std::string, std::int64_t> mic_last_sound;
  std::map<std::string, std::pair<std::uint64_t, std::int64_t>> camera_picture;  // signature, unchanged since
  std::map<std::string, std::int64_t> camera_black_since;
  std::map<std::string, std::int64_t> destination_down_since;
  std::map<std::string, MicMemory> mic_memory;
  std::set<std::string> active;     // findings raised now
  std::set<std::string> dismissed;  // silenced by the creator for this stream
};

// One finding, published as the data of a "live_alert" frame.
struct LiveAlert {
  std::string id;
  std::string level;  // "error" or "warn"
  std::string message;
  std::optional<std::string> detail;
  bool cleared = false;  // withdraws an earlier finding
  std::optional<std::string> source;
  std::optional<std::string> action;
  std::optional<std::string> dismiss;
  friend bool operator==(const LiveAlert&, const LiveAlert&) = default;
};
QV_JSON_RECORD(LiveAlert, field("id", &Self::id), field("level", &Self::level), field("message", &Self::message),
               field("detail", &Self::detail, omit_if_none), field("cleared", &Self::cleared),
               field("source", &Self::source, omit_if_none), field("action", &Self::action, omit_if_none),
               field("dismiss", &Self::dismiss, omit_if_none))

// Findings of one reading, in a fixed order; nothing at all while the watch is off.
[[nodiscard]] std::vector<LiveAlert> evaluate_live_watch(LiveWatchMemory& memory, const LiveWatchConfig& config,
                                                         const LiveWatchReading& reading);

struct SilenceResult {
  bool accepted = false;             // only microphone findings ("mic:…") can be silenced
  std::optional<LiveAlert> cleared;  // the withdrawal, when the finding was open
};
// Silences a microphone finding for the rest of the stream (until the watch is cleared).
[[nodiscard]] SilenceResult silence_live_watch(LiveWatchMemory& memory, std::string_view id);

// Withdraws every open finding (ascending id order) and forgets everything.
[[nodiscard]] std::vector<LiveAlert> clear_live_watch(LiveWatchMemory& memory);

}  // namespace qv::health
