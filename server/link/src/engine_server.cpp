#include "qv/server/link/engine_server.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/beast/http/string_body.hpp>
#include <exception>
#include <utility>

#include "qv/http/upgrade.hpp"
#include "qv/log.hpp"
#include "qv/server/auth/http_layers.hpp"
#include "qv/server/link/api_key_services.hpp"
#include "qv/server/link/engine_live_gate.hpp"
#include "qv/server/link/server_state.hpp"
#include "qv/server/live/live_socket.hpp"
#include "qv/server/live/overlay_socket.hpp"

namespace qv::server {

namespace asio = boost::asio;
namespace bhttp = boost::beast::http;

namespace {

constexpr std::string_view kTarget = "quorvel_server";

void log_session_end(const std::exception_ptr& e) {
  if (!e) return;
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    log::error(kTarget, "a socket session ended with a fault", {{"error", ex.what()}});
  }
}

bhttp::request<bhttp::string_body> opening_request(http::Upgrade& upgrade) {
  return bhttp::request<bhttp::string_body>(std::move(upgrade.request.base()));
}

std::optional<asio::ip::address> peer_address(const http::Request& request) {
  if (!request.peer) return std::nullopt;
  boost::system::error_code ec;
  auto address = asio::ip::make_address(request.peer->ip, ec);
  if (ec) return std::nullopt;
  return address;
}

asio::awaitable<http::Response> take_live_socket(std::optional<asio::ip::address> peer, std::shared_ptr<LiveGate> gate,
                                                 std::shared_ptr<LiveHost> host) {
  co_return http::Response::take_upgrade([peer, gate, host](http::Upgrade&& upgrade) {
    const auto executor = upgrade.socket.get_executor();
    asio::co_spawn(executor, open_live_socket(std::move(upgrade.socket), opening_request(upgrade), peer, gate, host),
                   &log_session_end);
  });
}

asio::awaitable<http::Response> take_overlay_socket(std::string token, std::shared_ptr<OverlayHost> host) {
  co_return http::Response::take_upgrade([token, host](http::Upgrade&& upgrade) {
    const auto executor = upgrade.socket.get_executor();
    asio::co_spawn(executor, open_overlay_socket(std::move(upgrade.socket), opening_request(upgrade), token, host),
                   &log_session_end);
  });
}

RouteFamily live_socket_family(std::shared_ptr<LiveGate> gate, std::shared_ptr<LiveHost> host) {
  http::Handler handler = [gate, host](http::Request request) {
    return take_live_socket(peer_address(request), gate, host);
  };
  return get_routes({{"/live", std::move(handler)}});
}

http::Handler overlay_socket_handler(std::shared_ptr<OverlayHost> host) {
  return [host](http::Request request) {
    return take_overlay_socket(std::string(request.param("token").value_or("")), host);
  };
}

Result<http::Router, http::RouteError> build_engine_router(const ServerState& state, const EngineServerParts& parts) {
  const auto auth = state.auth_context();
  auto gate = std::make_shared<EngineLiveGate>(state.engine, auth);
  auto live_host = std::make_shared<EngineLiveHost>(state.engine, parts.live);
  auto overlay_host = std::make_shared<EngineOverlayHost>(state.engine, parts.overlay);

  TopRoutes routes;
  routes.api = parts.api;
  // The clip routes never go without their local-only guard.
  if (routes.api.clips && !routes.api.clips_guard) routes.api.clips_guard = clips_local_only_layer();
  routes.api.main.push_back(live_socket_family(std::move(gate), std::move(live_host)));
  routes.uploads = parts.uploads;
  routes.auth = auth_middleware(auth, engine_api_key_services(state.engine));
  routes.overlay_socket = overlay_socket_handler(std::move(overlay_host));
  routes.pages = parts.pages;
  return build_router(state.policy, routes);
}

asio::awaitable<void> ensure_design(std::function<asio::awaitable<void>(engine::Engine)> ensure,
                                    engine::Engine engine) {
  co_await ensure(std::move(engine));
}

}  // namespace

LocalServerHooks engine_server_hooks(engine::Engine engine, std::shared_ptr<SessionStore> sessions,
                                     EngineServerParts parts) {
  auto shared_parts = std::make_shared<const EngineServerParts>(std::move(parts));
  LocalServerHooks hooks;
  hooks.set_local_base_url = [engine](std::string url) { engine.set_base_url(url); };
  hooks.load_design_catalogue = shared_parts->load_design_catalogue;
  hooks.check_design = &builtin_design_problem;
  hooks.set_builtin_designs = shared_parts->set_builtin_designs;
  if (shared_parts->ensure_active_alert_design) {
    hooks.ensure_active_alert_design = [engine, shared_parts] {
      return ensure_design(shared_parts->ensure_active_alert_design, engine);
    };
  }
  hooks.build_router = [engine, sessions, shared_parts](const http::OriginPolicy& bound) {
    ServerState state{.policy = bound, .engine = engine, .sessions = sessions};
    return build_engine_router(state, *shared_parts);
  };
  if (shared_parts->start_obs_protocol_tasks) {
    hooks.start_obs_protocol_tasks = [engine, shared_parts] { shared_parts->start_obs_protocol_tasks(engine); };
  }
  return hooks;
}

asio::awaitable<Result<RunningServer, http::BindError>> start_engine_server(
    engine::Engine engine, http::OriginPolicy options, EngineServerParts parts,
    std::shared_ptr<rt::AsyncSemaphore> close_permits) {
  auto sessions = SessionStore::create();
  LocalServerHooks hooks = engine_server_hooks(std::move(engine), sessions, std::move(parts));
  auto started = co_await start_local_server(std::move(options), std::move(hooks), std::move(close_permits));
  if (!started) co_return fail(std::move(started).error());
  RunningServer running{std::move(*started), std::move(sessions)};
  co_return running;
}

}  // namespace qv::server
