#pragma once
// What an overlay's open pages are told after its record changes, from parts of the
// engine that live elsewhere: the configuration push and the stream label values.
// Called from runtime tasks; implementations may be used from any runtime thread at once.
#include <boost/asio/awaitable.hpp>

#include "qv/core/designs/overlay.hpp"
#include "qv/json/value.hpp"

namespace qv::engine {

// The members `labels` and `label_trains` of an overlay's label state frame.
struct StreamLabelValues {
  json::Value labels;
  json::Value label_trains;
};

class OverlayPages {
 public:
  virtual ~OverlayPages() = default;

  // The "config" frame to the overlay's pages and the state its widgets need. Never fails.
  [[nodiscard]] virtual boost::asio::awaitable<void> push_overlay_config(designs::Overlay overlay) = 0;
  // The current label values and trains.
  [[nodiscard]] virtual StreamLabelValues build_stream_labels() = 0;
};

}  // namespace qv::engine
