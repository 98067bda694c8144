#include "qv/server/keys/api_key_expiry.hpp"

#include <limits>

namespace qv::server {

std::optional<std::string> check_api_key_expiry(std::optional<std::int64_t> expires_at, std::int64_t now_ms) {
  if (!expires_at) return std::nullopt;
  if (*expires_at <= now_ms) return "Expiry time must be in the future.";
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  const std::int64_t latest = now_ms > kMax - kMaxApiKeyLifetimeMs ? kMax : now_ms + kMaxApiKeyLifetimeMs;
  if (*expires_at > latest) return "Expiry time cannot be more than 5 years in the future.";
  return std::nullopt;
}

}  // namespace qv::server
