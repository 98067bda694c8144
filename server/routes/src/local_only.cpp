#include "qv/server/routes/local_only.hpp"

namespace qv::server {

bool is_local_caller(const std::optional<http::PeerAddress>& peer, bool remote) {
  if (remote) return false;
  return !peer || http::is_loopback_ip(peer->ip);
}

Result<void, ApiError> require_local_store_caller(const std::optional<http::PeerAddress>& peer, bool remote) {
  if (is_local_caller(peer, remote)) return {};
  return fail(ApiError::with_hint(403, "forbidden", "Installing from the Store is done at this computer.",
                                  "Open Quorvel on the PC to install, update or remove Store items."));
}

Result<void, ApiError> require_local_api_keys_caller(const std::optional<http::PeerAddress>& peer, bool remote) {
  if (is_local_caller(peer, remote)) return {};
  return fail(ApiError{403, "forbidden",
                       remote ? "API keys are managed on this computer, not over remote access."
                              : "API keys are managed on this computer, not from another device.",
                       std::nullopt, std::nullopt});
}

}  // namespace qv::server
