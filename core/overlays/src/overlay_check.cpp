#include "qv/core/overlays/overlay_check.hpp"

#include <cmath>
#include <unordered_set>

#include "qv/core/overlays/label_options.hpp"
#include "qv/core/overlays/layer_config.hpp"
#include "qv/core/overlays/widget_config.hpp"
#include "qv/json/write.hpp"
#include "qv/text/utf8.hpp"

namespace qv::overlays {
namespace {

using designs::Widget;
using designs::WidgetKind;
using Kind = OverlayError::Kind;

constexpr std::size_t kMaxConfigBytes = 65536;

OverlayError error(Kind kind, std::string id = {}, std::string message = {}) {
  return OverlayError{kind, 0, std::move(id), std::move(message)};
}

bool box_fits(const Widget& w, std::int32_t width, std::int32_t height) {
  if (w.w <= 0 || w.h <= 0 || w.x < 0 || w.y < 0) return false;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  if (__builtin_add_overflow(w.x, w.w, &right) || __builtin_add_overflow(w.y, w.h, &bottom)) return false;
  return right <= width && bottom <= height;
}

bool transform_ok(const Widget& w) {
  return std::isfinite(w.rotation) && w.rotation >= -360 && w.rotation <= 360 && std::isfinite(w.opacity) &&
         w.opacity >= 0 && w.opacity <= 1;
}

std::optional<OverlayError> check_settings(const Widget& w) {
  if (w.kind == WidgetKind::Layer) {
    if (auto r = check_layer_widget_config(w.config); !r) return error(Kind::InLayer, w.id, r.error());
    return std::nullopt;
  }
  if (w.kind == WidgetKind::Label) {
    if (auto r = check_label_config(w.config); !r) return error(Kind::InLabel, w.id, r.error());
  }
  if (auto r = check_widget_config(w.kind, w.config); !r) return error(Kind::InWidget, w.id, r.error());
  if (const json::Value* style = w.config.find("style")) {
    if (auto r = check_style(*style); !r) return error(Kind::InWidget, w.id, r.error());
  }
  return std::nullopt;
}

}  // namespace

std::string OverlayError::text() const {
  switch (kind) {
    case Kind::BadName:
      return "the name can't be empty or longer than 60 characters";
    case Kind::BadCanvas:
      return "the canvas must be between 320×180 and 7680×4320";
    case Kind::TooManyWidgets:
      return "an overlay can hold at most " + std::to_string(limit) + " widgets";
    case Kind::WidgetOutside:
      return "widget '" + id + "' is outside the canvas or has no size";
    case Kind::SettingsTooBig:
      return "widget '" + id + "': settings must be an object under 64 KB";
    case Kind::DuplicateId:
      return "two widgets share the id '" + id + "'";
    case Kind::BadTransform:
      return "widget '" + id + "': rotation must be -360 to 360 degrees and opacity 0 to 1";
    case Kind::InLayer:
      return "layer '" + id + "': " + message;
    case Kind::InLabel:
      return "label '" + id + "': " + message;
    case Kind::InWidget:
      return "widget '" + id + "': " + message;
  }
  return {};
}

std::optional<OverlayError> check_overlay(const designs::Overlay& overlay) {
  const std::size_t name_chars = char_count(overlay.name);
  if (name_chars < 1 || name_chars > 60) return error(Kind::BadName);
  if (overlay.width < 320 || overlay.width > 7680 || overlay.height < 180 || overlay.height > 4320) {
    return error(Kind::BadCanvas);
  }
  if (overlay.widgets.size() > kMaxWidgets) return OverlayError{Kind::TooManyWidgets, kMaxWidgets, {}, {}};

  std::unordered_set<std::string_view> ids;
  for (const Widget& w : overlay.widgets) {
    if (!ids.insert(w.id).second) return error(Kind::DuplicateId, w.id);
    if (!box_fits(w, overlay.width, overlay.height)) return error(Kind::WidgetOutside, w.id);
    if (w.config.as_object() == nullptr || json::write_compact(w.config).size() > kMaxConfigBytes) {
      return error(Kind::SettingsTooBig, w.id);
    }
    if (!transform_ok(w)) return error(Kind::BadTransform, w.id);
    if (auto e = check_settings(w)) return e;
  }

  if (const auto& link = overlay.design) {
    if (link->id.empty() || link->id.size() > 80 || link->scene.empty() || link->scene.size() > 40) {
      return error(Kind::InLayer, "design", "the design link is damaged");
    }
  }
  return std::nullopt;
}

}  // namespace qv::overlays
