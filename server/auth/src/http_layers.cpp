#include "qv/server/auth/http_layers.hpp"

#include <chrono>
#include <utility>

#include "qv/http/request.hpp"
#include "qv/http/response.hpp"

namespace qv::server {
namespace {

namespace asio = boost::asio;

// The layer's own copies of what it reads, since the request moves on to the handler.
struct RequestFacts {
  std::string method;
  std::string target;
  std::optional<std::string> origin;
  std::optional<std::string> authorization;
  std::optional<std::string> peer_ip;
  std::optional<RemotePrincipal> remote;

  [[nodiscard]] AuthRequest view() const {
    AuthRequest r{.method = method, .target = target};
    if (origin) r.origin = *origin;
    if (authorization) r.authorization = *authorization;
    if (peer_ip) r.peer_ip = *peer_ip;
    if (remote) r.remote = &*remote;
    return r;
  }
};

RequestFacts facts_of(const http::Request& request) {
  RequestFacts f{.method = request.method, .target = request.target};
  if (const auto v = request.headers.get("origin")) f.origin = std::string(*v);
  if (const auto v = request.headers.get("authorization")) f.authorization = std::string(*v);
  if (request.peer) f.peer_ip = request.peer->ip;
  if (const auto* remote = request.extension<RemotePrincipal>()) f.remote = *remote;
  return f;
}

http::Response refusal(const Refuse& refuse) {
  http::Response response = http::Response::from_error(refuse.error);
  if (refuse.rate) set_rate_limit_headers(response, refuse.rate->limit, refuse.rate->remaining);
  add_cors_headers(response, refuse.cors_origin);
  return response;
}

asio::awaitable<http::Response> refuse_after_audit(std::shared_ptr<const ApiKeyServices> keys, Refuse refuse) {
  if (refuse.audit && keys->record_api_key_use) co_await keys->record_api_key_use(*refuse.audit);
  co_return refusal(refuse);
}

asio::awaitable<http::Response> with_key(std::shared_ptr<const AuthContext> ctx,
                                         std::shared_ptr<const ApiKeyServices> keys, RequestFacts facts,
                                         VerifyKey verify, http::Request request, const http::Handler& next) {
  std::optional<ApiKeyPrincipal> key;
  if (keys->verify_api_key) key = co_await keys->verify_api_key(verify.token);
  const KeyStep step = authorize_key(*ctx, facts.view(), verify, key, std::chrono::steady_clock::now());
  if (const auto* refuse = std::get_if<Refuse>(&step)) co_return co_await refuse_after_audit(keys, *refuse);

  const auto& pass = std::get<ProceedWithKey>(step);
  request.set_extension(pass.principal);
  http::Response response = co_await next(std::move(request));
  if (keys->record_api_key_use) co_await keys->record_api_key_use(key_use(pass, response.status));
  set_rate_limit_headers(response, pass.rate.limit, pass.rate.remaining);
  add_cors_headers(response, pass.cors_origin);
  co_return response;
}

asio::awaitable<http::Response> authenticate_request(std::shared_ptr<const AuthContext> ctx,
                                                     std::shared_ptr<const ApiKeyServices> keys, http::Request request,
                                                     const http::Handler& next) {
  RequestFacts facts = facts_of(request);
  AuthStep step = authenticate(*ctx, facts.view(), std::chrono::steady_clock::now());
  if (auto* pass = std::get_if<Proceed>(&step)) {
    http::Response response = co_await next(std::move(request));
    add_cors_headers(response, pass->cors_origin);
    co_return response;
  }
  if (const auto* preflight = std::get_if<Preflight>(&step)) {
    http::Response response = http::Response::empty(204);
    add_cors_headers(response, preflight->cors_origin);
    co_return response;
  }
  if (auto* refuse = std::get_if<Refuse>(&step)) co_return co_await refuse_after_audit(keys, std::move(*refuse));
  VerifyKey verify = std::get<VerifyKey>(std::move(step));
  co_return co_await with_key(ctx, keys, std::move(facts), std::move(verify), std::move(request), next);
}

asio::awaitable<http::Response> guard_clips(http::Request request, const http::Handler& next) {
  std::optional<std::string_view> peer_ip;
  if (request.peer) peer_ip = request.peer->ip;
  if (auto refusal = clips_local_only(peer_ip, request.extension<RemotePrincipal>())) {
    co_return http::Response::from_error(*refusal);
  }
  co_return co_await next(std::move(request));
}

}  // namespace

http::Layer auth_middleware(std::shared_ptr<const AuthContext> ctx, ApiKeyServices keys) {
  auto shared_keys = std::make_shared<const ApiKeyServices>(std::move(keys));
  return [ctx = std::move(ctx), shared_keys](http::Request request, const http::Handler& next) {
    return authenticate_request(ctx, shared_keys, std::move(request), next);
  };
}

http::Layer clips_local_only_layer() {
  return [](http::Request request, const http::Handler& next) { return guard_clips(std::move(request), next); };
}

void add_cors_headers(http::Response& response, const std::optional<std::string>& origin) {
  if (!origin || !is_visible_ascii(*origin)) return;
  for (auto& [name, value] : cors_headers(*origin)) response.headers.set(std::string(name), std::move(value));
}

void set_rate_limit_headers(http::Response& response, std::uint64_t limit, std::uint64_t remaining) {
  for (auto& [name, value] : rate_limit_headers({limit, remaining})) {
    response.headers.set(std::string(name), std::move(value));
  }
}

}  // namespace qv::server
