#include "qv/server/link/api_key_services.hpp"

#include <utility>

#include "qv/engine/methods/api_key_lookup.hpp"
#include "qv/log.hpp"

namespace qv::server {
namespace {

namespace asio = boost::asio;

constexpr std::string_view kTarget = "quorvel_server";

asio::awaitable<std::optional<ApiKeyPrincipal>> verify_key(engine::Engine engine, std::string token) {
  auto found = co_await engine::find_api_key(std::move(engine), std::move(token));
  if (!found) {
    log::warn(kTarget, "couldn't look up an API key", {{"error", found.error().text()}});
    co_return std::nullopt;
  }
  if (!*found) co_return std::nullopt;
  const engine::ApiKey& key = **found;
  co_return ApiKeyPrincipal{key.id, key.name, scopes_from_names(key.scopes)};
}

asio::awaitable<void> record_use(engine::Engine engine, ApiKeyUse use) {
  // A named local: GCC 12 mishandles an aggregate temporary inside a co_await.
  engine::ApiKeyUse line{std::move(use.key_id), std::move(use.key_name), std::move(use.method), std::move(use.path),
                         use.status};
  co_await engine::record_api_key_use(std::move(engine), std::move(line));
}

}  // namespace

std::vector<ApiKeyScope> scopes_from_names(const std::vector<std::string>& names) {
  std::vector<ApiKeyScope> scopes;
  scopes.reserve(names.size());
  for (const std::string& name : names) {
    if (auto scope = bot::api_scope_from_name(name)) scopes.push_back(*scope);
  }
  return scopes;
}

ApiKeyServices engine_api_key_services(engine::Engine engine) {
  ApiKeyServices services;
  services.verify_api_key = [engine](std::string token) { return verify_key(engine, std::move(token)); };
  services.record_api_key_use = [engine](ApiKeyUse use) { return record_use(engine, std::move(use)); };
  return services;
}

}  // namespace qv::server
