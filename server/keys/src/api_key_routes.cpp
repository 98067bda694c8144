#include "qv/server/keys/api_key_routes.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qv/core/bot/api_key.hpp"
#include "qv/core/diagnostics/api_key_summary.hpp"
#include "qv/engine/state/api_key.hpp"
#include "qv/http/json_body.hpp"
#include "qv/json/write.hpp"
#include "qv/server/auth/remote_roles.hpp"
#include "qv/server/keys/api_key_create.hpp"
#include "qv/server/keys/api_key_expiry.hpp"
#include "qv/server/link/key_revocations.hpp"
#include "qv/server/routes/local_only.hpp"
#include "qv/store/accounts/api_keys.hpp"
#include "qv/text/white_space.hpp"
#include "qv/time/wall.hpp"
#include "qv/ulid.hpp"

namespace qv::server {
namespace {

namespace asio = boost::asio;

constexpr std::int64_t kAuditShown = 100;

struct ApiKeyAuditEntry {
  std::string id;
  std::string key_id;
  std::string key_name;
  std::string method;
  std::string path;
  std::int64_t status = 0;
  std::int64_t at = 0;
};
QV_JSON_RECORD(ApiKeyAuditEntry, field("id", &Self::id), field("key_id", &Self::key_id),
               field("key_name", &Self::key_name), field("method", &Self::method), field("path", &Self::path),
               field("status", &Self::status), field("at", &Self::at))

struct KeysListing {
  std::vector<store::ApiKeyRecord> keys;
  std::vector<store::ApiKeyAuditEntry> audit;
};

http::Response error_answer(const ApiError& error) { return http::Response::from_error(error); }

Result<void, ApiError> api_keys_local_only(const http::Request& request) {
  return require_local_api_keys_caller(request.peer, request.extension<RemotePrincipal>() != nullptr);
}

// Stored scope names the scope list no longer knows are left out rather than failing the list.
json::Value summary_json(const store::ApiKeyRecord& key) {
  diagnostics::ApiKeySummary summary{key.id,         key.name,       key.prefix,    {},
                                     key.created_at, key.expires_at, key.last_used, key.revoked_at};
  for (const std::string& name : key.scopes) {
    if (auto scope = bot::api_scope_from_name(name)) summary.scopes.push_back(*scope);
  }
  return diagnostics::serialize_api_key(summary);
}

json::Value audit_json(const store::ApiKeyAuditEntry& e) {
  return json::to_value(ApiKeyAuditEntry{e.id, e.key_id, e.key_name, e.method, e.path, e.status, e.at});
}

asio::awaitable<http::Response> list_keys(engine::Engine engine, http::Request request) {
  if (auto local = api_keys_local_only(request); !local) co_return error_answer(local.error());
  auto read = [](store::Db& db) -> Result<KeysListing, StoreError> {
    auto keys = store::list_api_keys(db);
    if (!keys) return fail(std::move(keys).error());
    auto audit = store::list_key_audit(db, kAuditShown);
    if (!audit) return fail(std::move(audit).error());
    return KeysListing{std::move(*keys), std::move(*audit)};
  };
  auto listing = co_await engine.with_db(std::move(read));
  if (!listing) co_return error_answer(ApiError::from_engine_error(listing.error()));

  json::Array keys;
  for (const auto& key : listing->keys) keys.push_back(summary_json(key));
  json::Array audit;
  for (const auto& entry : listing->audit) audit.push_back(audit_json(entry));
  json::Value view(json::Object{{"audit", json::Value(std::move(audit))}, {"keys", json::Value(std::move(keys))}});
  co_return http::Response::json(200, json::write_compact(view));
}

asio::awaitable<http::Response> create_key(engine::Engine engine, http::Request request) {
  auto body = co_await http::json_body<ApiKeyCreate>(request);
  if (!body) co_return error_answer(body.error());
  if (auto local = api_keys_local_only(request); !local) co_return error_answer(local.error());

  auto name = bot::check_api_key_name(body->name);
  if (!name) co_return error_answer(ApiError::invalid(std::move(name).error()));
  auto scopes = bot::normalize_api_key_scopes(body->scopes);
  if (!scopes) co_return error_answer(ApiError::invalid(std::move(scopes).error()));
  if (auto refusal = check_api_key_expiry(body->expires_at, now_ms()))
    co_return error_answer(ApiError::invalid(std::move(*refusal)));

  auto text = engine::new_api_key();
  if (!text) co_return error_answer(ApiError::from_engine_error(text.error()));
  // The job owns its inputs: the pool may still run it after this request stopped waiting.
  auto write = [id = new_ulid(), name = std::move(*name), prefix = bot::api_key_prefix(*text),
                hash = engine::hash_api_key(*text), scopes = std::move(*scopes),
                expires_at = body->expires_at](store::Db& db) {
    return store::create_api_key(db, store::NewApiKey{id, name, prefix, hash, scopes, expires_at});
  };
  auto stored = co_await engine.with_db(std::move(write));
  if (!stored) co_return error_answer(ApiError::from_engine_error(stored.error()));

  json::Value created(json::Object{{"key", summary_json(*stored)}, {"token", json::Value(std::move(*text))}});
  co_return http::Response::json(201, json::write_compact(created));
}

asio::awaitable<http::Response> revoke_key(engine::Engine engine, http::Request request) {
  std::string id(request.param("id").value_or(""));
  if (auto local = api_keys_local_only(request); !local) co_return error_answer(local.error());
  id = std::string(trim_unicode_ws(id));
  if (id.empty()) co_return error_answer(ApiError::from_store_error(StoreError::NotFound{"API key"}));

  auto revoke = [id](store::Db& db) { return store::revoke_api_key(db, id); };
  auto revoked = co_await engine.with_db(std::move(revoke));
  if (!revoked) co_return error_answer(ApiError::from_engine_error(revoked.error()));
  // After the commit: a socket that outlives the notice is still refused on its key's
  // next lookup.
  send_key_revocation(id);
  co_return http::Response::empty(204);
}

}  // namespace

RouteFamily api_key_routes(engine::Engine engine) {
  return [engine = std::move(engine)](http::Router& router) -> Result<void, http::RouteError> {
    QV_TRY(router.add("GET", "/api-keys", [engine](http::Request r) { return list_keys(engine, std::move(r)); }));
    QV_TRY(router.add("POST", "/api-keys", [engine](http::Request r) { return create_key(engine, std::move(r)); }));
    QV_TRY(
        router.add("DELETE", "/api-keys/{id}", [engine](http::Request r) { return revoke_key(engine, std::move(r)); }));
    return {};
  };
}

}  // namespace qv::server
