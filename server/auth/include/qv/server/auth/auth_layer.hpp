#pragma once
// The authentication layer of /api/v1 as decisions over plain values: who is calling
// (session token, API key, replayed remote device, or nobody for the few open paths),
// the Origin rule, CORS, the per-key rate limit and the lockout of peers that present
// bad keys. The router glue runs it in two steps around the engine's key lookup:
//
//   authenticate → Proceed / Preflight / Refuse, or VerifyKey
//   VerifyKey → (await Engine::verify_api_key) → authorize_key → Refuse / ProceedWithKey
//
// A Refuse or a ProceedWithKey may carry an ApiKeyUse the glue awaits
// Engine::record_api_key_use with before the answer leaves. Any thread; the limiters,
// gate and session store inside the context are shared and locked briefly.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "qv/errors/api_error.hpp"
#include "qv/server/auth/api_key_principal.hpp"
#include "qv/server/auth/audit_gate.hpp"
#include "qv/server/auth/origin_policy.hpp"
#include "qv/server/auth/rate_limiter.hpp"
#include "qv/server/auth/remote_roles.hpp"
#include "qv/server/auth/session_store.hpp"

namespace qv::server {

// The peer lockout shared by the whole process: 20 bad keys per peer in 60 s.
[[nodiscard]] RateLimiter& api_key_failures();

// What the layer reads of the server; built once when the server starts.
struct AuthContext {
  OriginPolicy policy;
  std::shared_ptr<SessionStore> sessions;
  // 120 requests per 60 s per key id.
  RateLimiter api_limiter{120, std::chrono::seconds(60)};
  // The api_keys_over_lan setting, read at the moment a LAN peer presents a key.
  std::function<bool()> api_keys_over_lan = [] { return false; };
  RateLimiter key_failures = api_key_failures();
  AuditGate audit_gate = process_audit_gate();
};

// What the layer needs of one request.
struct AuthRequest {
  std::string_view method;
  // The request target as received: path and query (/api/v1/goals?x=1).
  std::string_view target;
  std::optional<std::string_view> origin;
  std::optional<std::string_view> authorization;
  // The peer's IP without port ("127.0.0.1", "::1"), when the listener knows it.
  std::optional<std::string_view> peer_ip;
  // Set only on a request the remote tunnel replays.
  const RemotePrincipal* remote = nullptr;
};

struct RateHeaders {
  std::uint64_t limit = 0;
  std::uint64_t remaining = 0;
  friend bool operator==(const RateHeaders&, const RateHeaders&) = default;
};

// One line of the API key audit trail; `path` is the route template.
struct ApiKeyUse {
  std::string key_id;
  std::string key_name;
  std::string method;
  std::string path;
  std::uint16_t status = 0;
  friend bool operator==(const ApiKeyUse&, const ApiKeyUse&) = default;
};

// Run the handler and add the CORS headers (when there is an origin) to its answer.
struct Proceed {
  std::optional<std::string> cors_origin;
};
// Answer 204 with no body and the CORS headers.
struct Preflight {
  std::optional<std::string> cors_origin;
};
// Answer the error, with CORS and rate headers where set, after recording `audit`.
struct Refuse {
  ApiError error;
  std::optional<std::string> cors_origin;
  std::optional<RateHeaders> rate;
  std::optional<ApiKeyUse> audit;
};
// Look the key up with the engine, then call authorize_key.
struct VerifyKey {
  std::string token;
  // The peer as an IP without port, or "local" when the listener gave none.
  std::string peer_text;
  std::optional<std::string> cors_origin;
};
// Put `principal` on the request, run the handler, record key_use(…, its status), then
// add the rate and CORS headers to its answer.
struct ProceedWithKey {
  ApiKeyPrincipal principal;
  RateHeaders rate;
  std::optional<std::string> cors_origin;
  std::string method;
  std::string route;
};

using AuthStep = std::variant<Proceed, Preflight, Refuse, VerifyKey>;
using KeyStep = std::variant<Refuse, ProceedWithKey>;

[[nodiscard]] AuthStep authenticate(const AuthContext& ctx, const AuthRequest& request, MonoTime now);

// `key` is what the lookup answered; nullopt for no key and for a failed lookup alike.
[[nodiscard]] KeyStep authorize_key(const AuthContext& ctx, const AuthRequest& request, const VerifyKey& step,
                                    const std::optional<ApiKeyPrincipal>& key, MonoTime now);

// The audit line of a call that reached its handler.
[[nodiscard]] ApiKeyUse key_use(const ProceedWithKey& step, std::uint16_t status);

// The path without its query and without a leading /api/v1.
[[nodiscard]] std::string_view relative_path(std::string_view target);

// The first non-empty value of the parameter, undecoded; fields without '=' are skipped.
[[nodiscard]] std::optional<std::string_view> find_query_value(std::string_view query, std::string_view name);

// Whether an API key may be honoured from this peer: loopback always, others only with
// API keys over LAN on.
[[nodiscard]] bool api_key_peer_allowed(const AuthContext& ctx, std::optional<std::string_view> peer_ip);

// 401 for a request without a valid session.
[[nodiscard]] ApiError session_unauthorized();

// The refusal of the clip routes for a replayed request or a peer that isn't this
// computer; nothing when the route may run.
[[nodiscard]] std::optional<ApiError> clips_local_only(std::optional<std::string_view> peer_ip,
                                                       const RemotePrincipal* remote);

// The five CORS answer headers for an accepted origin (each replaces one of the same name).
[[nodiscard]] std::vector<std::pair<std::string_view, std::string>> cors_headers(std::string_view origin);

// x-ratelimit-limit and x-ratelimit-remaining, in decimal.
[[nodiscard]] std::vector<std::pair<std::string_view, std::string>> rate_limit_headers(const RateHeaders& rate);

}  // namespace qv::server
