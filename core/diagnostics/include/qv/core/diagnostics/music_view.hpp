#pragma once
// The music answer: the settings, what plays now, and why the beat or the song source
// doesn't work. Written only, as a value tree. Plain values; any thread.
#include <optional>
#include <string>

#include "qv/core/settings/music_config.hpp"
#include "qv/json/read.hpp"

namespace qv::diagnostics {

struct NowPlaying {
  bool playing = false;
  double level = 0;  // 0 to 1; not finite: written as null
  std::optional<std::string> title;
  std::optional<std::string> artist;
  bool operator==(const NowPlaying&) const = default;
};
QV_JSON_RECORD(NowPlaying,
               field("playing", &Self::playing),
               field("level", &Self::level),
               field("title", &Self::title),
               field("artist", &Self::artist))

struct MusicView {
  settings::MusicConfig config;
  NowPlaying now;
  std::optional<std::string> beat_problem;  // none when the beat input works
  std::optional<std::string> song_problem;
  bool operator==(const MusicView&) const = default;
};
QV_JSON_RECORD(MusicView,
               field("config", &Self::config),
               field("now", &Self::now),
               field("beat_problem", &Self::beat_problem),
               field("song_problem", &Self::song_problem))

[[nodiscard]] json::Value serialize_music_view(const MusicView& v);

}  // namespace qv::diagnostics
