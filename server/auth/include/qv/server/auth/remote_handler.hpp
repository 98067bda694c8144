#pragma once
// The remote request handler the engine's tunnel hands every paired device's request to:
// the role guard and body checks, a replay through the complete local router with the
// loopback Host and the RemotePrincipal marker, and the bounded answer. Built once per
// server start; copies share one immutable state, so an in-flight request keeps what it
// started with even when the engine swaps in a newer handler. Any thread, many requests
// at once.
#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "qv/server/auth/remote_requests.hpp"

namespace qv::http {
class Router;
}

namespace qv::server {

class RemoteHandler {
 public:
  RemoteHandler(std::shared_ptr<const http::Router> router, RemoteBodyChecks checks, std::uint16_t port);

  // Never fails: every refusal is an answer carrying an error record.
  [[nodiscard]] boost::asio::awaitable<RemoteResponse> remote_role_guard(RemoteRequest request) const;

  [[nodiscard]] bool frame_visible_to_role(std::string_view role, std::string_view frame) const;

  // "127.0.0.1:{port}", the Host every replayed request carries.
  [[nodiscard]] const std::string& host() const;

  struct State;  // opaque

 private:
  std::shared_ptr<const State> state_;
};

[[nodiscard]] RemoteHandler build_remote_handler(std::shared_ptr<const http::Router> router, RemoteBodyChecks checks,
                                                 std::uint16_t port);

}  // namespace qv::server
