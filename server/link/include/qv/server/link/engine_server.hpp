#pragma once
// Starts the whole local server for a running engine: bind, the engine's side of the
// start steps, then the router (Host guard, /api/v1 with the authentication layer, the
// live socket GET /api/v1/live and the overlay socket GET /o/{token}/ws) served in a
// background task for as long as the runtime runs. Await once, on the async runtime.
//
//   auto server = co_await start_engine_server(engine, default_origin_policy(), {}, permits);
//   window_url = "http://127.0.0.1:" + std::to_string(server->started.port);
#include <boost/asio/awaitable.hpp>
#include <functional>
#include <memory>
#include <vector>

#include "qv/engine/engine.hpp"
#include "qv/http/local_listener.hpp"
#include "qv/http/origin_policy.hpp"
#include "qv/server/auth/session_store.hpp"
#include "qv/server/link/engine_live_host.hpp"
#include "qv/server/link/engine_overlay_host.hpp"
#include "qv/server/routes/local_server.hpp"
#include "qv/server/routes/router_assembly.hpp"

namespace qv::rt {
class AsyncSemaphore;
}

namespace qv::server {

// What other subsystems add; everything may stay empty.
struct EngineServerParts {
  // API route families (paths under /api/v1) and the top router's own routes.
  ApiRoutes api;
  UploadRoutes uploads;
  RouteFamily pages;
  // Start steps owned by other subsystems (design catalogue, active alert design, OBS
  // protocol); unset ones are skipped.
  std::function<std::vector<designs::Design>()> load_design_catalogue;
  std::function<void(std::vector<designs::Design>)> set_builtin_designs;
  std::function<boost::asio::awaitable<void>(engine::Engine)> ensure_active_alert_design;
  std::function<void(engine::Engine)> start_obs_protocol_tasks;
  LiveStatusHooks live;
  OverlayHooks overlay;
};

struct RunningServer {
  StartedServer started;
  // The desktop token is copied from here into the window's start script.
  std::shared_ptr<SessionStore> sessions;
};

// The hooks of the start steps, filled from the engine and the parts; the router built
// over `sessions`.
[[nodiscard]] LocalServerHooks engine_server_hooks(engine::Engine engine, std::shared_ptr<SessionStore> sessions,
                                                   EngineServerParts parts);

// `close_permits` bounds the lingering closes (64 in the program).
[[nodiscard]] boost::asio::awaitable<Result<RunningServer, http::BindError>> start_engine_server(
    engine::Engine engine, http::OriginPolicy options, EngineServerParts parts,
    std::shared_ptr<rt::AsyncSemaphore> close_permits);

}  // namespace qv::server
