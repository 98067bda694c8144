#pragma once
// OverlayHost: what an overlay socket session uses of the engine and the store.
// Implemented over the engine; called from session tasks on the async runtime, so every
// member may be used from any runtime thread at once.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "qv/core/alerts/alert_queue.hpp"
#include "qv/core/alerts/rendered_alert.hpp"
#include "qv/core/designs/overlay.hpp"
#include "qv/core/events/event.hpp"
#include "qv/engine/frames/frame_hub.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"
#include "qv/rt/async_mutex.hpp"

namespace qv::server {

// A test-mode preview: the event and, when the engine renders one, its alert.
struct PreviewEvent {
  Event event;
  std::optional<alerts::RenderedAlert> alert;
};

class OverlayHost {
 public:
  virtual ~OverlayHost() = default;

  // The sequence counter, the overlay channel and the live-text channel.
  [[nodiscard]] virtual engine::FrameHub& frames() = 0;
  // The overlay holding this page token; none when no overlay does (malformed tokens
  // included).
  [[nodiscard]] virtual boost::asio::awaitable<Result<std::optional<designs::Overlay>, EngineError>>
  overlay_by_token(std::string token) = 0;
  // The snapshot data of an overlay: {"overlay": …, "state": {…}}.
  [[nodiscard]] virtual boost::asio::awaitable<Result<json::Value, EngineError>> build_overlay_snapshot(
      designs::Overlay overlay) = 0;
  // A preview event of the kind n mod 6 (follow, tip, chat, subscription, raid,
  // platform_gift).
  [[nodiscard]] virtual boost::asio::awaitable<PreviewEvent> preview_event(std::uint64_t n) = 0;

  // The engine's one alert queue; alert_queue() only while holding alert_queue_lock().
  [[nodiscard]] virtual rt::AsyncMutex& alert_queue_lock() = 0;
  [[nodiscard]] virtual alerts::AlertQueue& alert_queue() = 0;
  // Writes the queue's saved record (on the blocking pool).
  [[nodiscard]] virtual boost::asio::awaitable<Result<void, EngineError>> save_alert_queue(
      alerts::AlertQueue queue) = 0;
  // Deletes each alert's media row and file in turn; failures are ignored.
  [[nodiscard]] virtual boost::asio::awaitable<void> delete_alert_media(std::vector<std::string> alert_ids) = 0;
};

}  // namespace qv::server
