#include "qv/server/auth/remote_handler.hpp"

#include <utility>

#include "qv/http/request.hpp"
#include "qv/http/response.hpp"
#include "qv/http/router.hpp"

namespace qv::server {
namespace {

namespace asio = boost::asio;

}  // namespace

struct RemoteHandler::State {
  std::shared_ptr<const http::Router> router;
  RemoteBodyChecks checks;
  std::uint16_t port = 0;
  std::string host;
};

namespace {

asio::awaitable<RemoteResponse> guard_and_replay(std::shared_ptr<const RemoteHandler::State> state,
                                                 RemoteRequest request);

}  // namespace

RemoteHandler::RemoteHandler(std::shared_ptr<const http::Router> router, RemoteBodyChecks checks, std::uint16_t port)
    : state_(std::make_shared<const State>(
          State{std::move(router), std::move(checks), port, "127.0.0.1:" + std::to_string(port)})) {}

asio::awaitable<RemoteResponse> RemoteHandler::remote_role_guard(RemoteRequest request) const {
  return guard_and_replay(state_, std::move(request));
}

bool RemoteHandler::frame_visible_to_role(std::string_view role, std::string_view frame) const {
  return server::frame_visible_to_role(role, frame);
}

const std::string& RemoteHandler::host() const { return state_->host; }

RemoteHandler build_remote_handler(std::shared_ptr<const http::Router> router, RemoteBodyChecks checks,
                                   std::uint16_t port) {
  return RemoteHandler(std::move(router), std::move(checks), port);
}

namespace {

asio::awaitable<RemoteResponse> guard_and_replay(std::shared_ptr<const RemoteHandler::State> state,
                                                 RemoteRequest request) {
  auto prepared = prepare_remote_request(request, state->port, state->checks);
  if (auto* refused = std::get_if<RemoteResponse>(&prepared)) co_return std::move(*refused);
  ReplayRequest replay = std::get<ReplayRequest>(std::move(prepared));

  http::Request routed;
  routed.method = std::move(replay.method);
  http::set_target(routed, std::move(replay.target));
  for (auto& [name, value] : replay.headers) routed.headers.add(std::move(name), std::move(value));
  if (!replay.body.empty()) routed.body = http::memory_body(std::move(replay.body));
  routed.set_extension(std::move(replay.principal));

  http::Response response = co_await state->router->handle(std::move(routed));
  HeaderList headers(response.headers.fields().begin(), response.headers.fields().end());
  co_return remote_answer(response.status, headers, std::move(response.body));
}

}  // namespace

}  // namespace qv::server
