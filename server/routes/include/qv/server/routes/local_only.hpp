#pragma once
// Actions kept to this computer: refused for requests relayed by the remote tunnel and
// for peers that aren't a loopback address. Pure; any thread.
#include <optional>

#include "qv/errors/api_error.hpp"
#include "qv/http/request.hpp"
#include "qv/result.hpp"

namespace qv::server {

// No remote principal, and no peer (a replayed request) or a loopback peer.
[[nodiscard]] bool is_local_caller(const std::optional<http::PeerAddress>& peer, bool remote);

// Store installs, updates, removals and undo.
[[nodiscard]] Result<void, ApiError> require_local_store_caller(const std::optional<http::PeerAddress>& peer,
                                                                bool remote);
// API-key management; the message tells a LAN peer from a relayed request.
[[nodiscard]] Result<void, ApiError> require_local_api_keys_caller(const std::optional<http::PeerAddress>& peer,
                                                                   bool remote);

}  // namespace qv::server
