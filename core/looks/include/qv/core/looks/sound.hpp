#pragma once
// The sound of a look: a media-library file when `ref` is set, else the built-in sound
// ("none" is silence). Plain data.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/json/read.hpp"

namespace qv::looks {

// Older names ("chime", "coin", ...) stay valid and are never mapped onto newer ones.
enum class BuiltinSound : std::uint8_t {
  None, Chime, Coin, Whoosh, Boing, Bass, Sparkle, Glint, Cascade, Bloom, Lift, Tally, Halo,
  Droplet, Kalimba, Marimba, Glow, Ember, Pebble, Feather, Hearth, Wink, SparkleClassic,
};
QV_JSON_ENUM(BuiltinSound, "none", "chime", "coin", "whoosh", "boing", "bass", "sparkle", "glint", "cascade",
             "bloom", "lift", "tally", "halo", "droplet", "kalimba", "marimba", "glow", "ember", "pebble",
             "feather", "hearth", "wink", "sparkle_classic")

struct Sound {
  std::optional<std::string> ref;
  BuiltinSound builtin = BuiltinSound::None;
  std::uint8_t volume = 0;  // percent

  friend bool operator==(const Sound&, const Sound&) = default;
};
// `ref` is written as null when absent. It counts as defaulted in the array form, so a
// short array is reported at `builtin` or `volume`, the first required member it lacks.
QV_JSON_RECORD(Sound,
               field("ref", &Self::ref, defaulted),
               field("builtin", &Self::builtin),
               field("volume", &Self::volume))

}  // namespace qv::looks
