#include "qv/core/designs/overlay.hpp"

#include <utility>

namespace qv::designs {

OverlayView OverlayView::of(const Overlay& overlay, std::string url) {
  return OverlayView{overlay.id,      overlay.name,       std::move(url),  overlay.width,
                     overlay.height,  overlay.widgets,    overlay.updated_at, overlay.design};
}

}  // namespace qv::designs
