#include "qv/core/health/live_watch.hpp"

#include <algorithm>
#include <cmath>

namespace qv::health {
namespace {

constexpr float kSoundDb = -60.0f;
constexpr std::string_view kNoLongerWatched = "That's no longer watched.";

std::int64_t elapsed_ms(std::int64_t now, std::int64_t since) {
  std::int64_t r = 0;
  if (__builtin_sub_overflow(now, since, &r)) return since < 0 ? INT64_MAX : 0;
  return r < 0 ? 0 : r;
}
std::int64_t elapsed_s(std::int64_t now, std::int64_t since) { return elapsed_ms(now, since) / 1000; }

LiveAlert cleared_alert(std::string id, std::string level, std::string message) {
  LiveAlert a;
  a.id = std::move(id);
  a.level = std::move(level);
  a.message = std::move(message);
  a.cleared = true;
  return a;
}

class Findings {
 public:
  Findings(LiveWatchMemory& memory) : m_(memory) {}

  void raise_or_clear(const std::string& id, bool condition, const char* level, std::string message,
                      const char* hint, std::string cleared_message) {
    const bool open = m_.active.contains(id);
    if (open && !condition) {
      m_.active.erase(id);
      out_.push_back(cleared_alert(id, level, std::move(cleared_message)));
    } else if (!open && condition) {
      m_.active.insert(id);
      LiveAlert a;
      a.id = id;
      a.level = level;
      a.message = std::move(message);
      a.detail = hint;
      out_.push_back(std::move(a));
    }
  }

  // The cleared finding of this step is always "warn".
  void raise_or_clear_prepared(const std::string& id, std::optional<LiveAlert> candidate, std::string cleared_message) {
    const bool open = m_.active.contains(id);
    if (candidate && !open) {
      m_.active.insert(id);
      out_.push_back(std::move(*candidate));
    } else if (!candidate && open) {
      m_.active.erase(id);
      out_.push_back(cleared_alert(id, "warn", std::move(cleared_message)));
    }
  }

  std::vector<LiveAlert>& out() { return out_; }

 private:
  LiveWatchMemory& m_;
  std::vector<LiveAlert> out_;
};

LiveAlert prepared(std::string id, const char* level, std::string message, const char* detail) {
  LiveAlert a;
  a.id = std::move(id);
  a.level = level;
  a.message = std::move(message);
  a.detail = detail;
  return a;
}

bool is_live(const MicReading& m) { return !m.muted && m.volume_db > kSoundDb && !m.gated; }

bool quiet_test(const std::deque<MicSample>& samples, bool open) {
  if (samples.empty()) return false;
  if (samples.back().at_ms - samples.front().at_ms < 45'000) return open;
  if (samples.size() < 12 && !open) return false;
  std::vector<float> voiced;
  std::size_t loud = 0;
  for (const MicSample& s : samples) {
    if (s.speech && s.peak_db > -54.0f && s.magnitude_db > -55.0f) voiced.push_back(s.peak_db);
    if (s.peak_db >= -24.0f) ++loud;
  }
  std::sort(voiced.begin(), voiced.end());
  const std::size_t n = voiced.size();
  std::optional<float> p75;
  if (n > 0) {
    const auto at = static_cast<std::size_t>(std::round(static_cast<double>(n - 1) * 0.75));
    p75 = voiced[std::min(at, n - 1)];
  }
  if (!open) return loud == 0 && n >= 8 && *p75 < -28.0f;
  return loud < 3 && (n == 0 || *p75 < -28.0f);
}

void one_microphone(LiveWatchMemory& memory, Findings& f, const LiveWatchConfig& config, const LiveWatchReading& r,
                    const MicReading& mic) {
  const std::int64_t now = r.now_ms;
  const std::string muted_id = "mic:muted:" + mic.name;
  const std::string silent_id = "mic:silent:" + mic.name;
  const std::string quiet_id = "mic:quiet:" + mic.name;

  const bool muted_open = memory.active.contains(muted_id);
  MicMemory mm;
  if (auto it = memory.mic_memory.find(mic.name); it != memory.mic_memory.end()) {
    mm = std::move(it->second);
    memory.mic_memory.erase(it);
  }
  const bool down = mic.muted || mic.volume_db <= kSoundDb;
  const bool live = is_live(mic);
  const bool other_live = std::any_of(r.mics.begin(), r.mics.end(), [&](const MicReading& o) {
    return o.name != mic.name && is_live(o) && o.peak_db > -40.0f;
  });

  // Talking into a muted or turned-down mic.
  bool build = false;
  if (down && !mic.gated && !other_live && !r.on_fixed_scene) {
    if (memory.dismissed.contains(muted_id)) {
      mm.talk_ticks = 0;
      mm.hush_ticks = 0;
    } else if (mic.input_peak_db > -38.0f) {
      ++mm.talk_ticks;
      mm.hush_ticks = 0;
      build = muted_open || (!mm.muted_warning_cleared_at && mm.talk_ticks >= 2) ||
              (mm.muted_warning_cleared_at && mm.talk_ticks >= 2 &&
               elapsed_ms(now, *mm.muted_warning_cleared_at) > 599'999);
    } else {
      ++mm.hush_ticks;
      if (muted_open) {
        build = mm.hush_ticks < 5;
      } else {
        mm.talk_ticks = 0;
      }
    }
  } else {
    mm.talk_ticks = 0;
    mm.hush_ticks = 0;
  }
  std::optional<LiveAlert> candidate;
  if (build) {
    const char* detail = "Nobody hears you. Unmute it, or you're using another mic on purpose.";
    if (mic.muted) {
      candidate = prepared(muted_id, "warn", "You're talking but " + mic.name + " is muted.", detail);
      candidate->source = mic.name;
      candidate->action = "unmute";
    } else {
      candidate = prepared(muted_id, "warn", "You're talking but " + mic.name + " is turned all the way down.", detail);
    }
    candidate->dismiss = "muted_on_purpose";
  }
  f.raise_or_clear_prepared(muted_id, std::move(candidate), mic.name + " is on.");
  if (!down) {
    mm.muted_warning_cleared_at.reset();
  } else if (muted_open && !memory.active.contains(muted_id)) {
    mm.muted_warning_cleared_at = now;
  }

  // Total silence from an unlisted mic that is the only one live.
  candidate.reset();
  if (live && config.mic_silent_s != 0 && !mic.listed && !other_live) {
    ++mm.signal_ticks;
    if (mic.input_peak_db <= -80.0f) mm.signal_ticks = 0;
    if (!mm.silent_since && mic.input_peak_db <= -90.0f) mm.silent_since = now;
    if (mm.signal_ticks > 2) mm.silent_since.reset();
    const bool make = memory.active.contains(silent_id)
                          ? mm.silent_since.has_value()
                          : mm.silent_since && elapsed_s(now, *mm.silent_since) >=
                                                   std::max<std::int64_t>(30, config.mic_silent_s);
    if (make) {
      candidate = prepared(silent_id, "error", "No sound from " + mic.name + ".",
                           "It sends nothing at all: unplugged, switched off on the device, or taken by another app?");
    }
  } else {
    mm.silent_since.reset();
    mm.signal_ticks = 0;
  }
  f.raise_or_clear_prepared(silent_id, std::move(candidate), mic.name + " hears you again.");

  // Samples of the last minute.
  if (live) mm.samples.push_back({now, mic.peak_db, mic.magnitude_db, mic.speech});
  while (!mm.samples.empty() && elapsed_ms(now, mm.samples.front().at_ms) > 60'000) mm.samples.pop_front();
  mm.gated_ticks = mic.gated ? mm.gated_ticks + 1 : 0;

  // Quiet voice.
  candidate.reset();
  bool judge = true;
  if (down) {
    mm.samples.clear();
  } else if (mic.gated) {
    if (mm.gated_ticks > 14) {
      mm.samples.clear();
    } else {
      judge = false;  // a short closed gate pauses the test
    }
  } else if (other_live || r.on_fixed_scene || memory.dismissed.contains(quiet_id)) {
    mm.samples.clear();
  } else if (quiet_test(mm.samples, memory.active.contains(quiet_id))) {
    candidate = prepared(quiet_id, "warn", mic.name + " sounds quiet.",
                         "No gain was changed. Tap +6 dB to boost it, or move closer to the mic.");
    candidate->source = mic.name;
    candidate->action = "gain_up";
    candidate->dismiss = "quiet_ok";
  }
  if (judge) f.raise_or_clear_prepared(quiet_id, std::move(candidate), "Your voice is loud enough now.");

  memory.mic_memory[mic.name] = std::move(mm);
}

template <class Map, class List>
void keep_only(Map& map, const List& list) {
  std::erase_if(map, [&](const auto& entry) {
    return std::none_of(list.begin(), list.end(), [&](const auto& item) { return item.name == entry.first; });
  });
}

}  // namespace

std::vector<LiveAlert> evaluate_live_watch(LiveWatchMemory& m, const LiveWatchConfig& config,
                                           const LiveWatchReading& r) {
  if (!config.on) return {};
  const std::int64_t now = r.now_ms;
  Findings f(m);

  for (const ShowMicReading& mic : r.show_mics) {
    std::int64_t& last = m.mic_last_sound.try_emplace(mic.name, now).first->second;
    if (mic.level_db > kSoundDb) last = now;
    const std::int64_t quiet_ms = elapsed_ms(now, last);
    const bool silent = config.mic_silent_s != 0 && quiet_ms / 1000 >= config.mic_silent_s;
    f.raise_or_clear("mic:" + mic.name, silent, "error",
                     mic.name + " has no sound (" + std::to_string(quiet_ms / 60'000) + " min)",
                     "Is it unplugged, or muted on the device?", mic.name + " hears you again.");
  }

  for (const CameraReading& cam : r.cameras) {
    std::int64_t black_since = now;
    if (cam.black) {
      black_since = m.camera_black_since.try_emplace(cam.name, now).first->second;
    } else {
      m.camera_black_since.erase(cam.name);
    }
    std::int64_t picture_since = now;
    if (auto it = m.camera_picture.find(cam.name); it != m.camera_picture.end() && it->second.first == cam.signature) {
      picture_since = it->second.second;
    }
    m.camera_picture[cam.name] = {cam.signature, picture_since};
    const std::int64_t black_s = elapsed_s(now, black_since);
    const std::int64_t frozen_s = elapsed_s(now, picture_since);
    f.raise_or_clear("camera:" + cam.name + ":black",
                     config.camera_black_s != 0 && cam.black && black_s >= config.camera_black_s, "error",
                     cam.name + " is black (" + std::to_string(black_s) + " s)",
                     "Is the lens covered, or is another app using the camera?", cam.name + " has a picture again.");
    f.raise_or_clear("camera:" + cam.name + ":frozen",
                     config.camera_frozen_s != 0 && !cam.black && frozen_s >= config.camera_frozen_s, "warn",
                     cam.name + " looks frozen (" + std::to_string(frozen_s) + " s)",
                     "It shows the same picture, so it may have frozen. Reconnect or restart it.",
                     cam.name + " is moving again.");
  }

  for (const DestinationReading& d : r.destinations) {
    std::int64_t& since = m.destination_down_since.try_emplace(d.name, now).first->second;
    if (d.receiving) since = now;
    const std::int64_t down_s = elapsed_s(now, since);
    f.raise_or_clear("destination:" + d.name,
                     config.destination_down_s != 0 && !d.receiving && down_s >= config.destination_down_s, "error",
                     d.name + " isn't getting your stream (" + std::to_string(down_s) + " s)",
                     "Look at its state in Go live: it says why.", d.name + " is getting your stream again.");
  }

  for (const MicReading& mic : r.mics) one_microphone(m, f, config, r, mic);
  keep_only(m.mic_memory, r.mics);

  if (r.scene_on_air) {
    std::optional<LiveAlert> candidate;
    if (r.scene_blank && !r.program_black) {
      if (!m.scene_blank_since) {
        m.scene_blank_since = now;
      } else if (elapsed_ms(now, *m.scene_blank_since) >= 5000) {
        candidate = prepared("scene:empty", "error", "\"" + *r.scene_on_air + "\" has no picture: viewers see black.",
                             "Nothing visible is in the scene on air (a mic alone shows nothing). Switch to a scene "
                             "with a camera or screen.");
        candidate->source = *r.scene_on_air;
        candidate->action = "pick_scene";
      }
    } else {
      m.scene_blank_since.reset();
    }
    f.raise_or_clear_prepared("scene:empty", std::move(candidate), "Your scene has a picture again.");
  }

  // Forget devices that left the reading and withdraw their findings.
  keep_only(m.mic_last_sound, r.show_mics);
  keep_only(m.camera_picture, r.cameras);
  keep_only(m.camera_black_since, r.cameras);
  keep_only(m.destination_down_since, r.destinations);
  std::set<std::string> known;
  for (const ShowMicReading& mic : r.show_mics) known.insert("mic:" + mic.name);
  for (const CameraReading& cam : r.cameras) {
    known.insert("camera:" + cam.name + ":black");
    known.insert("camera:" + cam.name + ":frozen");
  }
  for (const DestinationReading& d : r.destinations) known.insert("destination:" + d.name);
  for (const MicReading& mic : r.mics) {
    known.insert("mic:muted:" + mic.name);
    known.insert("mic:quiet:" + mic.name);
    known.insert("mic:silent:" + mic.name);
  }
  if (r.scene_on_air || m.scene_blank_since) known.insert("scene:empty");
  std::vector<LiveAlert>& out = f.out();
  for (auto it = m.active.begin(); it != m.active.end();) {
    if (known.contains(*it)) {
      ++it;
      continue;
    }
    out.push_back(cleared_alert(*it, "warn", std::string(kNoLongerWatched)));
    it = m.active.erase(it);
  }
  return std::move(out);
}

SilenceResult silence_live_watch(LiveWatchMemory& memory, std::string_view id) {
  SilenceResult result;
  if (!id.starts_with("mic:")) return result;
  result.accepted = true;
  std::string key(id);
  memory.dismissed.insert(key);
  if (memory.active.erase(key) != 0) result.cleared = cleared_alert(std::move(key), "warn", "Silenced for this stream.");
  return result;
}

std::vector<LiveAlert> clear_live_watch(LiveWatchMemory& memory) {
  std::vector<LiveAlert> out;
  for (const std::string& id : memory.active) out.push_back(cleared_alert(id, "warn", std::string(kNoLongerWatched)));
  memory = LiveWatchMemory{};
  return out;
}

}  // namespace qv::health
