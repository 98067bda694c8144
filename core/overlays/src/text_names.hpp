#pragma once
// The text entrance and loop names that layers and labels share, in their listed order.
#include <string_view>

namespace qv::overlays::detail {

inline constexpr std::string_view kTextAnims[] = {"none",    "wave",    "wiggle",   "bounce",   "pop",      "type",
                                                  "glow",    "cascade", "pop_wave", "decode",   "shine",    "neon",
                                                  "rgb",     "stretch", "spin",     "slice",    "flow",     "liquid",
                                                  "fade_up", "zoom_in", "flip_in",  "slide_in", "word_rise"};

inline constexpr std::string_view kTextLoops[] = {"none",       "wave",  "wiggle", "bounce",    "jello",
                                                  "rubberband", "swing", "tada",   "heartbeat", "pulse",
                                                  "wobble",     "shake", "float",  "halo"};

}  // namespace qv::overlays::detail
