#pragma once
// How an alert moves besides its animation: idle movement, particles, feel, impact
// effects, placement and the preset it came from. Every member has a default, so an
// empty object is the default motion. Plain data.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/json/read.hpp"

namespace qv::looks {

enum class MotionIdle : std::uint8_t { None, Breathe, Float, Shimmer, Glow, Jelly, Heartbeat };
QV_JSON_ENUM(MotionIdle, "none", "breathe", "float", "shimmer", "glow", "jelly", "heartbeat")

// "auto" lets the entrance bring its own particles.
enum class MotionParticles : std::uint8_t { Auto, None, Confetti, Sparks, Petals, Coins, Embers, Stars };
QV_JSON_ENUM(MotionParticles, "auto", "none", "confetti", "sparks", "petals", "coins", "embers", "stars")

enum class ParticleColors : std::uint8_t { Brand, Rainbow, Gold, White, Custom };
QV_JSON_ENUM(ParticleColors, "brand", "rainbow", "gold", "white", "custom")

// A spot of a three-by-three grid: row (top, middle, bottom), then column (left, centre, right).
enum class MotionPosition : std::uint8_t { Tl, Tc, Tr, Ml, Mc, Mr, Bl, Bc, Br };
QV_JSON_ENUM(MotionPosition, "tl", "tc", "tr", "ml", "mc", "mr", "bl", "bc", "br")

enum class MotionDirection : std::uint8_t { Auto, Top, Left, Right, Bottom };
QV_JSON_ENUM(MotionDirection, "auto", "top", "left", "right", "bottom")

enum class MotionRecipe : std::uint8_t { Heavy, Arcade, Cyber, Molten, Storm, Party, Clean };
QV_JSON_ENUM(MotionRecipe, "heavy", "arcade", "cyber", "molten", "storm", "party", "clean")

// Other names the design code uses for the same sets.
using IdleMotion = MotionIdle;
using IdleEffect = MotionIdle;
using Particles = MotionParticles;
using ParticleKind = MotionParticles;
using MotionColors = ParticleColors;
using Anchor = MotionPosition;
using GridPosition = MotionPosition;
using ScreenPosition = MotionPosition;
using EntryDirection = MotionDirection;

struct Motion {
  MotionIdle idle = MotionIdle::None;
  MotionParticles particles = MotionParticles::Auto;
  ParticleColors colors = ParticleColors::Brand;
  std::string custom_color = "#ff5aa5";
  std::uint8_t bounce = 45;
  std::uint16_t speed = 100;    // percent of normal
  std::uint16_t stagger = 34;   // milliseconds between letters
  bool shake = true;
  bool flash = true;
  bool vignette = true;
  bool zoom_punch = true;
  bool by_amount = true;
  MotionPosition position = MotionPosition::Mc;
  MotionDirection direction = MotionDirection::Auto;
  bool impact_sounds = false;
  bool beat = false;
  std::uint16_t bpm = 120;
  std::optional<MotionRecipe> recipe;

  friend bool operator==(const Motion&, const Motion&) = default;
};
// Every member is always written, a missing recipe as null.
QV_JSON_RECORD(Motion,
               field("idle", &Self::idle, defaulted),
               field("particles", &Self::particles, defaulted),
               field("colors", &Self::colors, defaulted),
               field("custom_color", &Self::custom_color, defaulted),
               field("bounce", &Self::bounce, defaulted),
               field("speed", &Self::speed, defaulted),
               field("stagger", &Self::stagger, defaulted),
               field("shake", &Self::shake, defaulted),
               field("flash", &Self::flash, defaulted),
               field("vignette", &Self::vignette, defaulted),
               field("zoom_punch", &Self::zoom_punch, defaulted),
               field("by_amount", &Self::by_amount, defaulted),
               field("position", &Self::position, defaulted),
               field("direction", &Self::direction, defaulted),
               field("impact_sounds", &Self::impact_sounds, defaulted),
               field("beat", &Self::beat, defaulted),
               field("bpm", &Self::bpm, defaulted),
               field("recipe", &Self::recipe, defaulted))

}  // namespace qv::looks
