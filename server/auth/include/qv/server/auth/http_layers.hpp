#pragma once
// The authentication decisions as layers of the local router: auth_middleware over the
// /api/v1 router, and the clip routes' local-only guard. The engine's key lookup and
// audit reach the layer as two awaitable callbacks. Layers run on the async runtime,
// many requests at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "qv/http/handler.hpp"
#include "qv/server/auth/auth_layer.hpp"

namespace qv::server {

struct ApiKeyServices {
  // The key behind a presented text; nullopt for no such valid key and for a failed lookup.
  std::function<boost::asio::awaitable<std::optional<ApiKeyPrincipal>>(std::string token)> verify_api_key;
  // One line of the audit trail; failures are the engine's to log.
  std::function<boost::asio::awaitable<void>(ApiKeyUse use)> record_api_key_use;
};

// Puts an ApiKeyPrincipal on requests made with an accepted key; honours the
// RemotePrincipal extension the remote tunnel sets.
[[nodiscard]] http::Layer auth_middleware(std::shared_ptr<const AuthContext> ctx, ApiKeyServices keys);

[[nodiscard]] http::Layer clips_local_only_layer();

// The five CORS headers when there is an accepted origin; otherwise nothing.
void add_cors_headers(http::Response& response, const std::optional<std::string>& origin);
void set_rate_limit_headers(http::Response& response, std::uint64_t limit, std::uint64_t remaining);

}  // namespace qv::server
