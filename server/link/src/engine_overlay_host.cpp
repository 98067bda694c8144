#include "qv/server/link/engine_overlay_host.hpp"

#include <utility>

#include "queue_lock_bridge.hpp"
#include "qv/engine/methods/overlay_methods.hpp"
#include "qv/store/alerts/alert_queue_state.hpp"
#include "qv/store/media/media_library.hpp"
#include "qv/store/media/overlay_writes.hpp"

namespace qv::server {

namespace asio = boost::asio;

bool is_overlay_token(std::string_view token) { return engine::is_overlay_token_shape(token); }

EngineOverlayHost::EngineOverlayHost(engine::Engine engine, OverlayHooks hooks)
    : engine_(std::move(engine)),
      hooks_(std::move(hooks)),
      bridge_(std::make_shared<detail::QueueLockBridge>(engine_)) {
  bridge_->start();
}

EngineOverlayHost::~EngineOverlayHost() { bridge_->stop(); }

engine::FrameHub& EngineOverlayHost::frames() { return engine_.frames(); }

asio::awaitable<Result<std::optional<designs::Overlay>, EngineError>> EngineOverlayHost::overlay_by_token(
    std::string token) {
  if (!is_overlay_token(token)) co_return std::optional<designs::Overlay>();
  // Named lambdas with copies: GCC 12 frees a coroutine parameter moved into a capture twice.
  auto read = [token](store::Db& db) { return store::find_overlay_by_token(db, token); };
  co_return co_await engine_.with_db(std::move(read));
}

asio::awaitable<Result<json::Value, EngineError>> EngineOverlayHost::build_overlay_snapshot(designs::Overlay overlay) {
  if (!hooks_.build_overlay_snapshot) {
    co_return fail(EngineError(EngineError::Internal{"overlay snapshots aren't available"}));
  }
  co_return co_await hooks_.build_overlay_snapshot(std::move(overlay));
}

asio::awaitable<PreviewEvent> EngineOverlayHost::preview_event(std::uint64_t n) {
  if (hooks_.preview_event) co_return co_await hooks_.preview_event(n);
  PreviewEvent preview;
  preview.event.id = "preview-" + std::to_string(n);
  co_return preview;
}

rt::AsyncMutex& EngineOverlayHost::alert_queue_lock() { return bridge_->want(); }

alerts::AlertQueue& EngineOverlayHost::alert_queue() {
  bridge_->entered();
  // The bridge holds the engine's lock for as long as the caller holds the gate.
  return engine_.state().alert_queue.unguarded();
}

asio::awaitable<Result<void, EngineError>> EngineOverlayHost::save_alert_queue(alerts::AlertQueue queue) {
  auto save = [queue](store::Db& db) { return store::save_alert_queue(db, queue); };
  co_return co_await engine_.with_db(std::move(save));
}

asio::awaitable<void> EngineOverlayHost::delete_alert_media(std::vector<std::string> alert_ids) {
  for (const std::string& id : alert_ids) {
    // An alert without media of its own has nothing to delete; that is no failure.
    auto remove = [id](store::Db& db) { return store::delete_media(db, id); };
    (void)co_await engine_.with_db(std::move(remove));
  }
}

}  // namespace qv::server
