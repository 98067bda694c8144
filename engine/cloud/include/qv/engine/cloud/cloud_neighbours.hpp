#pragma once
// CloudNeighbours: what applying synced documents asks of other parts of the engine
// (the open overlay pages, the active alert design). The desktop shell passes the real
// ones; the defaults push nothing and reload the design from the store alone.
// Called from runtime tasks, never under a lock.
#include <boost/asio/awaitable.hpp>

#include "qv/core/designs/overlay.hpp"

namespace qv::engine {

class Engine;

class CloudNeighbours {
 public:
  virtual ~CloudNeighbours() = default;

  // Tells the overlay's open pages about its new configuration.
  virtual void push_overlay_config(const Engine& engine, const designs::Overlay& overlay) {
    (void)engine;
    (void)overlay;
  }
  // Re-reads the chosen alert design and puts it in the pipeline state (none when it
  // doesn't load or isn't an alert design).
  [[nodiscard]] virtual boost::asio::awaitable<void> reload_active_alert_design(Engine engine);
};

}  // namespace qv::engine
