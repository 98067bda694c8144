#include "qv/server/link/engine_live_gate.hpp"

#include <chrono>
#include <utility>
#include <variant>

#include "qv/engine/methods/api_key_lookup.hpp"
#include "qv/log.hpp"
#include "qv/server/auth/path_scopes.hpp"
#include "qv/server/link/api_key_services.hpp"
#include "qv/server/link/key_revocations.hpp"

namespace qv::server {

namespace asio = boost::asio;

namespace {
constexpr std::string_view kTarget = "quorvel_server";
}  // namespace

EngineLiveGate::EngineLiveGate(engine::Engine engine, std::shared_ptr<const AuthContext> auth)
    : engine_(std::move(engine)), auth_(std::move(auth)) {}

bool EngineLiveGate::is_valid_session_token(std::string_view token) { return auth_->sessions->is_valid_token(token); }

ApiError EngineLiveGate::session_unauthorized() { return ::qv::server::session_unauthorized(); }

bool EngineLiveGate::api_key_peer_allowed(const std::optional<asio::ip::address>& peer) {
  if (!peer) return true;
  const std::string ip = peer->to_string();
  return ::qv::server::api_key_peer_allowed(*auth_, ip);
}

asio::awaitable<std::optional<LiveKey>> EngineLiveGate::verify_api_key(std::string token) {
  auto found = co_await engine::find_api_key(engine_, std::move(token));
  if (!found) {
    log::warn(kTarget, "couldn't look up an API key", {{"error", found.error().text()}});
    co_return std::nullopt;
  }
  if (!*found) co_return std::nullopt;
  engine::ApiKey& key = **found;
  co_return LiveKey{std::move(key.id), std::move(key.name), std::move(key.scopes), key.expires_at};
}

std::optional<std::uint64_t> EngineLiveGate::rate_limit_hit(std::string_view key_id) {
  const RateDecision decision = auth_->api_limiter.hit(key_id, std::chrono::steady_clock::now());
  if (const auto* limited = std::get_if<RateLimited>(&decision)) return limited->retry_after;
  return std::nullopt;
}

bool EngineLiveGate::rate_limit_audit_gate(std::string_view key_id) {
  return auth_->audit_gate.pass(key_id, std::chrono::steady_clock::now());
}

asio::awaitable<void> EngineLiveGate::record_api_key_use(std::string key_id, std::string key_name, std::string method,
                                                         std::string path, std::uint16_t status) {
  // A named local: GCC 12 mishandles an aggregate temporary inside a co_await.
  engine::ApiKeyUse line{std::move(key_id), std::move(key_name), std::move(method), std::move(path), status};
  co_await engine::record_api_key_use(engine_, std::move(line));
}

bool EngineLiveGate::key_scopes_allow(const std::vector<std::string>& scopes, std::string_view method,
                                      std::string_view path) {
  const std::vector<ApiKeyScope> known = scopes_from_names(scopes);
  return ::qv::server::key_scopes_allow(known, method, path);
}

rt::BroadcastReceiver<std::string> EngineLiveGate::subscribe_key_revocations() {
  return ::qv::server::subscribe_key_revocations();
}

}  // namespace qv::server
