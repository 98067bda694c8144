#pragma once
// The overlay check every stored overlay passes, with the reason for a refusal.
// Pure; any thread.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/core/designs/overlay.hpp"

namespace qv::overlays {

inline constexpr std::uint32_t kMaxWidgets = 40;

struct OverlayError {
  enum class Kind : std::uint8_t {
    BadName,
    BadCanvas,
    TooManyWidgets,
    WidgetOutside,
    SettingsTooBig,
    DuplicateId,
    BadTransform,
    InLayer,
    InLabel,
    InWidget,
  };
  Kind kind = Kind::BadName;
  std::uint32_t limit = 0;  // TooManyWidgets
  std::string id;           // the widget's id, or "design" for a damaged design link
  std::string message;      // InLayer, InLabel, InWidget: the field message wrapped

  // The lower-case sentence shown to the user.
  [[nodiscard]] std::string text() const;

  friend bool operator==(const OverlayError&, const OverlayError&) = default;
};

// The first failure: name, canvas, widget count, then each widget in order (id, box,
// settings size, rotation and opacity, settings by kind), then the design link.
[[nodiscard]] std::optional<OverlayError> check_overlay(const designs::Overlay& overlay);

}  // namespace qv::overlays
