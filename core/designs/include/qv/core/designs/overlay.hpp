#pragma once
// An overlay: a canvas a browser source loads at /o/{token}/, its widgets and the
// design it may follow; and the API's view of it, which shows the page address in
// place of the token. Plain data; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/designs/design_ref.hpp"
#include "qv/core/designs/widget.hpp"
#include "qv/json/read.hpp"

namespace qv::designs {

struct Overlay {
  std::string id;
  std::string name;
  std::string token;  // secret part of the page address
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<Widget> widgets;
  std::int64_t updated_at = 0;  // ms since the Unix epoch
  std::optional<DesignRef> design;

  friend bool operator==(const Overlay&, const Overlay&) = default;
};
QV_JSON_RECORD(Overlay,
               field("id", &Self::id),
               field("name", &Self::name),
               field("token", &Self::token),
               field("width", &Self::width),
               field("height", &Self::height),
               field("widgets", &Self::widgets),
               field("updated_at", &Self::updated_at),
               field("design", &Self::design, defaulted))

// Written only, always with all eight members.
struct OverlayView {
  std::string id;
  std::string name;
  std::string url;  // where a browser source shows the overlay
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<Widget> widgets;
  std::int64_t updated_at = 0;
  std::optional<DesignRef> design;

  // The view of an overlay shown at `url`.
  [[nodiscard]] static OverlayView of(const Overlay& overlay, std::string url);

  friend bool operator==(const OverlayView&, const OverlayView&) = default;
};
QV_JSON_RECORD(OverlayView,
               field("id", &Self::id),
               field("name", &Self::name),
               field("url", &Self::url),
               field("width", &Self::width),
               field("height", &Self::height),
               field("widgets", &Self::widgets),
               field("updated_at", &Self::updated_at),
               field("design", &Self::design))

}  // namespace qv::designs
