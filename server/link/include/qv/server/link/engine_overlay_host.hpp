#pragma once
// EngineOverlayHost: what an overlay socket uses of the running engine: its frame hub,
// the overlay of a page token, the one alert queue with its lock, and the store. The
// snapshot and the test-mode preview events belong to features outside the engine core,
// so they come in as hooks. Shared by every overlay socket; any runtime thread.
#include <functional>
#include <memory>

#include "qv/engine/engine.hpp"
#include "qv/server/live/overlay_host.hpp"

namespace qv::server {

namespace detail {
class QueueLockBridge;
}

struct OverlayHooks {
  // {"overlay": …, "state": {…}} for the overlay; an Internal error when unset.
  std::function<boost::asio::awaitable<Result<json::Value, EngineError>>(designs::Overlay)> build_overlay_snapshot;
  // The preview of kind n mod 6; a bare "preview-{n}" event without alert when unset.
  std::function<boost::asio::awaitable<PreviewEvent>(std::uint64_t n)> preview_event;
};

// 32 characters from 0-9, a-f and A-F: the only texts worth a store lookup.
[[nodiscard]] bool is_overlay_token(std::string_view token);

class EngineOverlayHost final : public OverlayHost {
 public:
  EngineOverlayHost(engine::Engine engine, OverlayHooks hooks);
  ~EngineOverlayHost() override;

  [[nodiscard]] engine::FrameHub& frames() override;
  [[nodiscard]] boost::asio::awaitable<Result<std::optional<designs::Overlay>, EngineError>> overlay_by_token(
      std::string token) override;
  [[nodiscard]] boost::asio::awaitable<Result<json::Value, EngineError>> build_overlay_snapshot(
      designs::Overlay overlay) override;
  [[nodiscard]] boost::asio::awaitable<PreviewEvent> preview_event(std::uint64_t n) override;

  // Whoever holds this lock also holds the engine's alert-queue lock, so page
  // acknowledgements are serialised with the dispatcher and the routes.
  [[nodiscard]] rt::AsyncMutex& alert_queue_lock() override;
  [[nodiscard]] alerts::AlertQueue& alert_queue() override;
  [[nodiscard]] boost::asio::awaitable<Result<void, EngineError>> save_alert_queue(alerts::AlertQueue queue) override;
  [[nodiscard]] boost::asio::awaitable<void> delete_alert_media(std::vector<std::string> alert_ids) override;

 private:
  engine::Engine engine_;
  OverlayHooks hooks_;
  std::shared_ptr<detail::QueueLockBridge> bridge_;
};

}  // namespace qv::server
