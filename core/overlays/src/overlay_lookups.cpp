#include "qv/core/overlays/overlay_lookups.hpp"

#include <algorithm>

namespace qv::overlays {

using designs::Widget;
using designs::WidgetKind;

Widget make_widget(std::string id, WidgetKind kind, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                   json::Value config) {
  Widget out;
  out.id = std::move(id);
  out.kind = kind;
  out.x = x;
  out.y = y;
  out.w = w;
  out.h = h;
  out.config = std::move(config);
  return out;
}

std::string_view layer_type(const Widget& widget) {
  if (widget.kind != WidgetKind::Layer) return {};
  const json::Value* type = widget.config.find("type");
  const std::string* s = type == nullptr ? nullptr : type->as_string();
  return s == nullptr ? std::string_view() : std::string_view(*s);
}

bool uses_media(const designs::Overlay& overlay, std::string_view media_id) {
  constexpr std::string_view kKeys[] = {"media", "alt_media", "poster", "on_show_media", "loop_media"};
  return std::any_of(overlay.widgets.begin(), overlay.widgets.end(), [&](const Widget& w) {
    if (w.kind != WidgetKind::Layer) return false;
    return std::any_of(std::begin(kKeys), std::end(kKeys), [&](std::string_view key) {
      const json::Value* v = w.config.find(key);
      const std::string* s = v == nullptr ? nullptr : v->as_string();
      return s != nullptr && *s == media_id;
    });
  });
}

bool has_sound_layer(const designs::Overlay& overlay) {
  return std::any_of(overlay.widgets.begin(), overlay.widgets.end(), [](const Widget& w) {
    const std::string_view type = layer_type(w);
    return type == "fx" || type == "music" || type == "sound";
  });
}

bool has_brand_layer(const designs::Overlay& overlay) {
  return std::any_of(overlay.widgets.begin(), overlay.widgets.end(),
                     [](const Widget& w) { return !w.hidden && layer_type(w) == "brand"; });
}

}  // namespace qv::overlays
