#pragma once
// ServerState: what every layer and route handler of the local server shares, built once
// when the server has bound its port. Members guard themselves (the limiter and the
// session store lock inside); any thread.
#include <memory>

#include "qv/engine/engine.hpp"
#include "qv/server/auth/auth_layer.hpp"
#include "qv/server/auth/rate_limiter.hpp"
#include "qv/server/auth/session_store.hpp"

namespace qv::server {

struct ServerState {
  // The policy with the port actually bound.
  OriginPolicy policy;
  // 120 requests of one API key per 60 s.
  RateLimiter api_limiter{120, std::chrono::seconds(60)};
  engine::Engine engine;
  std::shared_ptr<SessionStore> sessions;

  // The authentication layer's view of this state; the limiter and sessions are shared,
  // and API keys over LAN are read from the engine's settings at each request.
  [[nodiscard]] std::shared_ptr<const AuthContext> auth_context() const;
};

}  // namespace qv::server
