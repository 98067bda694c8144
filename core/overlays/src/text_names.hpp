#pragma once
// The text entrance and loop names that layers and labels share, in their listed order,
// and the listing of allowed names that messages show.
#include <span>
#include <string>
#include <string_view>

namespace qv::overlays::detail {

inline constexpr std::string_view kTextAnims[] = {"none",    "wave",    "wiggle",   "bounce",   "pop",      "type",
                                                  "glow",    "cascade", "pop_wave", "decode",   "shine",    "neon",
                                                  "rgb",     "stretch", "spin",     "slice",    "flow",     "liquid",
                                                  "fade_up", "zoom_in", "flip_in",  "slide_in", "word_rise"};

inline constexpr std::string_view kTextLoops[] = {"none",       "wave",  "wiggle", "bounce",    "jello",
                                                  "rubberband", "swing", "tada",   "heartbeat", "pulse",
                                                  "wobble",     "shake", "float",  "halo"};

// The names joined with ", ", as messages list the allowed choices.
[[nodiscard]] inline std::string join(std::span<const std::string_view> names) {
  std::string out;
  for (std::string_view n : names) {
    if (!out.empty()) out += ", ";
    out += n;
  }
  return out;
}

}  // namespace qv::overlays::detail
