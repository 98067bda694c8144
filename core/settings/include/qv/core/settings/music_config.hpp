#pragma once
// The music settings (settings row `music`): the beat input and where the playing
// song's name comes from. Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/json/read.hpp"

namespace qv::settings {

enum class SongSource : std::uint8_t { Off, Player, File };
QV_JSON_ENUM(SongSource, "off", "player", "file")

struct MusicConfig {
  std::optional<std::string> beat_input;
  SongSource song = SongSource::Off;
  // Full path of the text file holding the song's name; used when song is File.
  std::optional<std::string> file;

  friend bool operator==(const MusicConfig&, const MusicConfig&) = default;
};
QV_JSON_RECORD(MusicConfig,
    field("beat_input", &Self::beat_input, defaulted),
    field("song", &Self::song, defaulted),
    field("file", &Self::file, defaulted))

}  // namespace qv::settings
