#pragma once
// A new widget, and the questions asked about an overlay's layer widgets. They read
// only; anything they cannot read counts as no. Pure; any thread.
#include <cstdint>
#include <string>
#include <string_view>

#include "qv/core/designs/overlay.hpp"
#include "qv/json/value.hpp"

namespace qv::overlays {

// Not rotated, fully opaque, not locked, not hidden.
[[nodiscard]] designs::Widget make_widget(std::string id, designs::WidgetKind kind, std::int32_t x, std::int32_t y,
                                          std::int32_t w, std::int32_t h, json::Value config);

// Some layer, hidden or not, names the media id in media, alt_media, poster,
// on_show_media or loop_media.
[[nodiscard]] bool uses_media(const designs::Overlay& overlay, std::string_view media_id);

// Some layer, hidden or not, is of type "fx", "music" or "sound".
[[nodiscard]] bool has_sound_layer(const designs::Overlay& overlay);

// Some visible layer is of type "brand".
[[nodiscard]] bool has_brand_layer(const designs::Overlay& overlay);

// The layer's `config.type` when config is an object holding a string there; else empty.
[[nodiscard]] std::string_view layer_type(const designs::Widget& widget);

}  // namespace qv::overlays
