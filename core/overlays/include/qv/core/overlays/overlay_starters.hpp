#pragma once
// New overlays: the starter layouts (laid out for 1920×1080), copies of an overlay, and
// the rescaling of widgets from one canvas size to another. Pure; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qv/core/designs/overlay.hpp"
#include "qv/json/enum.hpp"
#include "qv/json/value.hpp"

namespace qv::overlays {

enum class OverlayPreset : std::uint8_t { Starter, AlertsOnly, ChatOnly, Blank };
QV_JSON_ENUM(OverlayPreset, "starter", "alerts_only", "chat_only", "blank")

// The preset's widgets in layout order, on a 1920×1080 canvas.
[[nodiscard]] std::vector<designs::Widget> starter_widgets(OverlayPreset preset);

// One widget per input, moved and resized proportionally; pictures and cameras keep
// their aspect ratio, font sizes in the settings scale by the smaller factor. A size
// of 0 or less on either side, or the same size, copies the widgets unchanged.
[[nodiscard]] std::vector<designs::Widget> scale_widgets(const std::vector<designs::Widget>& widgets,
                                                         std::int32_t from_width, std::int32_t from_height,
                                                         std::int32_t to_width, std::int32_t to_height);

// Scales a number member of `config` that lies within min..max by `factor`, keeping it
// within min..max: to one decimal when written as a float, else to a whole number.
// Anything else is left as it is.
void scale_config_number(json::Object& config, std::string_view key, double factor, double min, double max);

// A copy for the caller to give an id and token: the new name, the given size (else
// the source's), the widgets rescaled, updated_at 0, and a design link that no longer
// follows its design.
[[nodiscard]] designs::Overlay copy_overlay(const designs::Overlay& source, std::string name,
                                            std::optional<std::pair<std::int32_t, std::int32_t>> size);

}  // namespace qv::overlays
