#pragma once
// The animation of an alert: entrance, exit, text entrance and text loop with their
// timings. Held by looks, alert variations and rendered alerts. Plain data.
#include <cstdint>

#include "qv/json/read.hpp"

namespace qv::looks {

enum class AnimIn : std::uint8_t {
  None, Fade, Rise, Drop, SlideLeft, SlideRight, Zoom, Pop, Bounce, Flip, Wipe, Magnet,
  Slam, Elastic, Bolt, Glitch, Portal, Shatter, Pour, FlipShine, ConfettiPop, Dash, Neon,
};
QV_JSON_ENUM(AnimIn, "none", "fade", "rise", "drop", "slide_left", "slide_right", "zoom", "pop", "bounce",
             "flip", "wipe", "magnet", "slam", "elastic", "bolt", "glitch", "portal", "shatter", "pour",
             "flip_shine", "confetti_pop", "dash", "neon")

enum class AnimOut : std::uint8_t {
  None, Fade, Sink, Lift, SlideLeft, SlideRight, Zoom, Shrink, Flip, Wipe, Dissolve,
  BlackHole, Zip, Fold, Shatter, TvOff, Fall, Iris, Glitch,
};
QV_JSON_ENUM(AnimOut, "none", "fade", "sink", "lift", "slide_left", "slide_right", "zoom", "shrink", "flip",
             "wipe", "dissolve", "black_hole", "zip", "fold", "shatter", "tv_off", "fall", "iris", "glitch")

enum class AnimText : std::uint8_t {
  None, Wave, Wiggle, Bounce, Pop, Type, Glow, Cascade, PopWave, Decode, Shine, Neon, Rgb,
  Stretch, Spin, Slice, Flow, Liquid, FadeUp, ZoomIn, FlipIn, SlideIn, WordRise,
};
QV_JSON_ENUM(AnimText, "none", "wave", "wiggle", "bounce", "pop", "type", "glow", "cascade", "pop_wave",
             "decode", "shine", "neon", "rgb", "stretch", "spin", "slice", "flow", "liquid", "fade_up",
             "zoom_in", "flip_in", "slide_in", "word_rise")

enum class AnimTextLoop : std::uint8_t {
  None, Wave, Wiggle, Bounce, Jello, Rubberband, Swing, Tada, Heartbeat, Pulse, Wobble, Shake,
  Float, Halo,
};
QV_JSON_ENUM(AnimTextLoop, "none", "wave", "wiggle", "bounce", "jello", "rubberband", "swing", "tada",
             "heartbeat", "pulse", "wobble", "shake", "float", "halo")

// Other names the design and alert code use for the same sets.
using InEffect = AnimIn;
using OutEffect = AnimOut;
using Entrance = AnimIn;
using Exit = AnimOut;
using TextAnim = AnimText;
using TextEffect = AnimText;
using TextLoop = AnimTextLoop;
using TextLoopEffect = AnimTextLoop;

struct Anim {
  AnimIn in = AnimIn::None;
  AnimOut out = AnimOut::None;
  AnimText text = AnimText::None;
  AnimTextLoop text_loop = AnimTextLoop::None;
  std::uint32_t in_ms = 0;
  std::uint32_t out_ms = 0;
  std::uint32_t text_delay_ms = 0;

  friend bool operator==(const Anim&, const Anim&) = default;
};
// A "none" loop is left out: an animation object has six or seven members.
QV_JSON_RECORD(Anim,
               field("in", &Self::in),
               field("out", &Self::out),
               field("text", &Self::text),
               field("text_loop", &Self::text_loop, defaulted, omit_if_default),
               field("in_ms", &Self::in_ms),
               field("out_ms", &Self::out_ms),
               field("text_delay_ms", &Self::text_delay_ms, defaulted))

// The animation as a value tree, for answers and frames.
[[nodiscard]] json::Value serialize_anim(const Anim& anim);

}  // namespace qv::looks
