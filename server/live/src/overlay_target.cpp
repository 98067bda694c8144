#include "qv/server/live/overlay_target.hpp"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "qv/core/overlays/overlay_lookups.hpp"

namespace qv::server {

namespace {

using designs::WidgetKind;

bool has_kind(const designs::Overlay& overlay, WidgetKind a, WidgetKind b) {
  return std::any_of(overlay.widgets.begin(), overlay.widgets.end(),
                     [&](const designs::Widget& w) { return w.kind == a || w.kind == b; });
}

}  // namespace

bool overlay_matches_target(const designs::Overlay& overlay, const OverlayTarget& target) {
  return std::visit(
      [&](const auto& t) {
        using T = std::decay_t<decltype(t)>;
        if constexpr (std::is_same_v<T, engine::target::All>) {
          return true;
        } else if constexpr (std::is_same_v<T, engine::target::Chat>) {
          return has_kind(overlay, WidgetKind::Chat, WidgetKind::EmoteWall);
        } else if constexpr (std::is_same_v<T, engine::target::Alerts>) {
          return has_kind(overlay, WidgetKind::Alerts, WidgetKind::Events);
        } else if constexpr (std::is_same_v<T, engine::target::Overlay>) {
          return overlay.id == t.id;
        } else if constexpr (std::is_same_v<T, engine::target::Widget>) {
          const auto kind = static_cast<WidgetKind>(t.kind);
          return has_kind(overlay, kind, kind);
        } else {
          static_assert(std::is_same_v<T, engine::target::Music>);
          return overlays::has_sound_layer(overlay);
        }
      },
      target);
}

}  // namespace qv::server
