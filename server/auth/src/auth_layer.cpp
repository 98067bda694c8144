#include "qv/server/auth/auth_layer.hpp"

#include "qv/http/request.hpp"

namespace qv::server {
namespace {

constexpr std::string_view kKeyPrefix = "qv_key_";
constexpr std::string_view kBearer = "Bearer ";
constexpr std::uint64_t kLockoutRetryAfter = 60;
constexpr std::string_view kLanKeyHint =
    "Turn on API keys over LAN in Settings on this PC to use one from another device.";

ApiError forbidden(std::string message) {
  return ApiError{.status = 403, .code = "forbidden", .message = std::move(message)};
}

ApiError too_many_tries(std::uint64_t retry_after) {
  ApiError e{.status = 429, .code = "rate_limited", .message = "Too many tries. Wait a moment."};
  e.retry_after = retry_after;
  return e;
}

ApiError bad_key() {
  return ApiError{.status = 401, .code = "unauthorized", .message = "Invalid, revoked, or expired API key."};
}

std::string_view trim_white(std::string_view s) {
  auto white = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && white(s.front())) s.remove_prefix(1);
  while (!s.empty() && white(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<std::string> find_token(const AuthRequest& request, std::string_view path) {
  std::optional<std::string> token;
  if (request.method == "GET") {
    const auto q = request.target.find('?');
    const std::string_view query = q == std::string_view::npos ? std::string_view{} : request.target.substr(q + 1);
    auto value = find_query_value(query, "session");
    if (!value && path == "/live") value = find_query_value(query, "key");
    if (value) token = std::string(*value);
  }
  if (const auto& auth = request.authorization;
      auth && is_visible_ascii(*auth) && auth->size() >= kBearer.size() && auth->starts_with(kBearer)) {
    token = std::string(trim_white(auth->substr(kBearer.size())));
  }
  return token;
}

}  // namespace

RateLimiter& api_key_failures() {
  static RateLimiter failures(20, std::chrono::seconds(60));
  return failures;
}

std::string_view relative_path(std::string_view target) {
  std::string_view path = target.substr(0, target.find('?'));
  if (path.starts_with("/api/v1")) path.remove_prefix(7);
  return path;
}

std::optional<std::string_view> find_query_value(std::string_view query, std::string_view name) {
  while (true) {
    const auto amp = query.find('&');
    const std::string_view field = query.substr(0, amp);
    if (const auto eq = field.find('='); eq != std::string_view::npos) {
      const std::string_view value = field.substr(eq + 1);
      if (field.substr(0, eq) == name && !value.empty()) return value;
    }
    if (amp == std::string_view::npos) return std::nullopt;
    query.remove_prefix(amp + 1);
  }
}

bool api_key_peer_allowed(const AuthContext& ctx, std::optional<std::string_view> peer_ip) {
  if (!peer_ip || http::is_loopback_ip(*peer_ip)) return true;
  return ctx.api_keys_over_lan && ctx.api_keys_over_lan();
}

ApiError session_unauthorized() {
  return ApiError::with_hint(401, "unauthorized", "This dashboard isn't signed in to the app.",
                             "Open the dashboard from the Quorvel app, or pair this browser again.");
}

std::optional<ApiError> clips_local_only(std::optional<std::string_view> peer_ip, const RemotePrincipal* remote) {
  if (remote == nullptr && (!peer_ip || http::is_loopback_ip(*peer_ip))) return std::nullopt;
  return ApiError::with_hint(403, "forbidden", "Clips are managed at this computer.",
                             "Open Quorvel on the PC to browse, edit or send clips.");
}

AuthStep authenticate(const AuthContext& ctx, const AuthRequest& request, MonoTime now) {
  const std::string_view path = relative_path(request.target);
  if (request.remote != nullptr) {
    // A replayed request answers to its device's role only: no token, CORS or rate limit.
    if (role_allows(request.remote->is_mod, request.method, path)) return Proceed{};
    return Refuse{.error = role_refusal(request.remote->is_mod)};
  }
  if (!is_loopback_origin(ctx.policy, request.origin)) {
    return Refuse{.error = forbidden("Requests from other websites aren't allowed.")};
  }
  auto cors = cors_origin(ctx.policy, request.origin);
  if (request.method == "OPTIONS") return Preflight{std::move(cors)};

  const auto token = find_token(request, path);
  if (token && token->starts_with(kKeyPrefix)) {
    if (path == "/live") return Proceed{std::move(cors)};  // the live socket checks its key itself
    const bool page_ok = !request.origin || cors.has_value();
    if (!page_ok || !api_key_peer_allowed(ctx, request.peer_ip)) {
      ApiError refusal = page_ok ? forbidden("API keys only work from this computer.")
                                 : forbidden("An API key can't be used from a web page.");
      refusal.hint = std::string(kLanKeyHint);
      return Refuse{.error = std::move(refusal), .cors_origin = std::move(cors)};
    }
    std::string peer_text = request.peer_ip ? std::string(*request.peer_ip) : "local";
    if (ctx.key_failures.is_limited(peer_text, now)) {
      return Refuse{.error = too_many_tries(kLockoutRetryAfter), .cors_origin = std::move(cors)};
    }
    return VerifyKey{.token = *token, .peer_text = std::move(peer_text), .cors_origin = std::move(cors)};
  }

  if (path == "/live" || path == "/session/pair") return Proceed{std::move(cors)};
  if (token && ctx.sessions && ctx.sessions->is_valid_token(*token)) return Proceed{std::move(cors)};
  return Refuse{.error = session_unauthorized(), .cors_origin = std::move(cors)};
}

KeyStep authorize_key(const AuthContext& ctx, const AuthRequest& request, const VerifyKey& step,
                      const std::optional<ApiKeyPrincipal>& key, MonoTime now) {
  if (!key) {
    // Every bad key counts against the peer; 20 in a minute lock it out.
    (void)ctx.key_failures.hit(step.peer_text, now);
    return Refuse{.error = bad_key(), .cors_origin = step.cors_origin};
  }
  const std::string_view path = relative_path(request.target);
  const std::string route(route_template(path));
  const std::string method(request.method);
  auto use = [&](std::uint16_t status) { return ApiKeyUse{key->id, key->name, method, route, status}; };

  const RateDecision decision = ctx.api_limiter.hit(key->id, now);
  if (const auto* limited = std::get_if<RateLimited>(&decision)) {
    std::optional<ApiKeyUse> audit;
    if (ctx.audit_gate.pass(key->id, now)) audit = use(429);
    return Refuse{.error = too_many_tries(limited->retry_after),
                  .cors_origin = step.cors_origin,
                  .rate = RateHeaders{limited->limit, 0},
                  .audit = std::move(audit)};
  }
  const auto& allowed = std::get<RateAllowed>(decision);
  const RateHeaders rate{allowed.limit, allowed.remaining};

  if (!key_scopes_allow(key->scopes, method, path)) {
    return Refuse{.error = forbidden("This API key does not have permission for " + method + " " + route + "."),
                  .cors_origin = step.cors_origin,
                  .rate = rate,
                  .audit = use(403)};
  }
  return ProceedWithKey{
      .principal = *key, .rate = rate, .cors_origin = step.cors_origin, .method = method, .route = route};
}

ApiKeyUse key_use(const ProceedWithKey& step, std::uint16_t status) {
  return ApiKeyUse{step.principal.id, step.principal.name, step.method, step.route, status};
}

std::vector<std::pair<std::string_view, std::string>> cors_headers(std::string_view origin) {
  return {
      {"access-control-allow-origin", std::string(origin)},
      {"access-control-allow-headers", "authorization, content-type"},
      {"access-control-allow-methods", "GET, POST, PUT, DELETE"},
      {"access-control-expose-headers", "content-disposition, retry-after, x-ratelimit-limit, x-ratelimit-remaining"},
      {"vary", "Origin"},
  };
}

std::vector<std::pair<std::string_view, std::string>> rate_limit_headers(const RateHeaders& rate) {
  return {{"x-ratelimit-limit", std::to_string(rate.limit)}, {"x-ratelimit-remaining", std::to_string(rate.remaining)}};
}

}  // namespace qv::server
