#include "qv/server/link/server_state.hpp"

namespace qv::server {

std::shared_ptr<const AuthContext> ServerState::auth_context() const {
  auto ctx = std::make_shared<AuthContext>();
  ctx->policy = policy;
  ctx->sessions = sessions;
  ctx->api_limiter = api_limiter;
  // Weak, so the router the context ends up in doesn't keep the engine alive.
  ctx->api_keys_over_lan = [weak = engine.downgrade()] {
    const auto engine = weak.upgrade();
    return engine && engine->settings().api_keys_over_lan;
  };
  return ctx;
}

}  // namespace qv::server
