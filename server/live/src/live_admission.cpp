#include <string>
#include <utility>

#include "qv/server/live/live_gate.hpp"
#include "qv/server/live/socket_query.hpp"

namespace qv::server {

namespace {

constexpr std::string_view kKeyPrefix = "qv_key_";

ApiError key_from_page_or_peer() {
  return ApiError{403, "forbidden", "API keys only work from this computer, and not from a web page.",
                  std::nullopt, std::nullopt};
}
ApiError key_invalid() {
  return ApiError{401, "unauthorized", "Invalid, revoked, or expired API key.", std::nullopt, std::nullopt};
}
ApiError key_rate_limited(std::uint64_t retry_after) {
  return ApiError{429, "rate_limited", "Too many tries. Wait a moment.", std::nullopt, retry_after};
}
ApiError key_not_allowed() {
  return ApiError{403, "forbidden", "This API key doesn't have permission for GET /live.", std::nullopt,
                  std::nullopt};
}

boost::asio::awaitable<Result<LivePrincipal, ApiError>> admit_key(LiveGate& gate, const LiveRequest& request,
                                                                  std::string token) {
  if (request.has_origin || !gate.api_key_peer_allowed(request.peer)) co_return fail(key_from_page_or_peer());
  const std::optional<LiveKey> key = co_await gate.verify_api_key(std::move(token));
  if (!key) co_return fail(key_invalid());
  // Arguments are named locals: GCC 12 mishandles temporaries inside co_await.
  std::string method = "GET";
  std::string path = "/live";
  if (const auto retry_after = gate.rate_limit_hit(key->id)) {
    if (gate.rate_limit_audit_gate(key->id)) {
      co_await gate.record_api_key_use(key->id, key->name, method, path, 429);
    }
    co_return fail(key_rate_limited(*retry_after));
  }
  const bool allowed = gate.key_scopes_allow(key->scopes, method, path);
  const std::uint16_t status = allowed ? 101 : 403;
  co_await gate.record_api_key_use(key->id, key->name, method, path, status);
  if (!allowed) co_return fail(key_not_allowed());
  co_return LivePrincipal{LivePrincipal::ApiKey{key->id, key->scopes, key->expires_at}};
}

}  // namespace

boost::asio::awaitable<Result<LiveAdmission, ApiError>> admit_live_socket(LiveGate& gate, LiveRequest request) {
  const std::optional<std::string_view> found = live_socket_token(request.authorization, request.query);
  const std::optional<std::string> token = found ? std::optional<std::string>(*found) : std::nullopt;
  // Taken before any check, so a key revoked while it is being checked still closes
  // the socket.
  rt::BroadcastReceiver<std::string> revocations = gate.subscribe_key_revocations();
  if (!token) co_return fail(gate.session_unauthorized());

  std::optional<LivePrincipal> principal;
  if (token->size() >= kKeyPrefix.size() && token->starts_with(kKeyPrefix)) {
    auto admitted = co_await admit_key(gate, request, *token);
    if (!admitted) co_return fail(std::move(admitted.error()));
    principal = std::move(*admitted);
  } else if (gate.is_valid_session_token(*token)) {
    principal = LivePrincipal{LivePrincipal::Session{}};
  } else {
    co_return fail(gate.session_unauthorized());
  }
  const std::optional<std::uint64_t> since = parse_since(query_param(request.query, "since"));
  co_return LiveAdmission{std::move(*principal), since, std::move(revocations)};
}

}  // namespace qv::server
