#pragma once
// Checks of a free layer's `config` (by its `type`) and of a `style` object. Known keys
// are held to their type and range, unknown keys pass. Pure; any thread.
#include "qv/core/overlays/check.hpp"
#include "qv/json/value.hpp"

namespace qv::overlays {

// The layer types in the order unknown-type messages list them.
inline constexpr std::string_view kLayerTypes[] = {"image",  "video", "text", "shape", "frame",
                                                   "webcam", "brand", "fx",   "music", "sound"};

// Messages begin with "config".
[[nodiscard]] Check check_layer_widget_config(const json::Value& config);

// Messages begin with "config.style".
[[nodiscard]] Check check_style(const json::Value& style);

}  // namespace qv::overlays
