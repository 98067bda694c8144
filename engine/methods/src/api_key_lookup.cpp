#include "qv/engine/methods/api_key_lookup.hpp"

#include <utility>

#include "qv/constant_time.hpp"
#include "qv/engine/state/api_key.hpp"
#include "qv/log.hpp"
#include "qv/store/accounts/api_keys.hpp"
#include "qv/time/wall.hpp"

namespace qv::engine {
namespace {

constexpr std::string_view kTarget = "quorvel_engine::api_keys";
constexpr std::string_view kKeyPrefix = "qv_key_";
constexpr std::size_t kKeyDigits = 64;

}  // namespace

bool is_api_key_text(std::string_view text) {
  if (text.size() != kKeyPrefix.size() + kKeyDigits || !text.starts_with(kKeyPrefix)) return false;
  for (const char c : text.substr(kKeyPrefix.size())) {
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    if (!hex) return false;
  }
  return true;
}

bool api_key_usable(const ApiKey& key, std::int64_t now_ms) {
  if (key.revoked_at) return false;
  return !key.expires_at || now_ms < *key.expires_at;
}

boost::asio::awaitable<Result<std::optional<ApiKey>, EngineError>> find_api_key(Engine engine, std::string text) {
  if (!is_api_key_text(text)) co_return std::optional<ApiKey>();
  std::string digest = hash_api_key(text);
  auto lookup = [digest](store::Db& db) { return store::find_api_key(db, digest); };
  auto found = co_await engine.with_db(std::move(lookup));
  if (!found) co_return fail(std::move(found.error()));
  std::optional<ApiKey> key = std::move(*found);
  if (!key) co_return std::optional<ApiKey>();
  // The index matched already; the compare keeps a mismatched row from passing anyway.
  if (!key->key_hash || !constant_time_equal(*key->key_hash, digest)) co_return std::optional<ApiKey>();
  if (!api_key_usable(*key, qv::now_ms())) co_return std::optional<ApiKey>();
  co_return key;
}

boost::asio::awaitable<void> record_api_key_use(Engine engine, ApiKeyUse use) {
  log::info(kTarget, "api_key_use",
            {{"key_id", use.key_id},
             {"key_name", use.key_name},
             {"method", use.method},
             {"path", use.path},
             {"status", use.status}});
  auto write = [use = std::move(use)](store::Db& db) {
    return store::record_api_key_use(db, use.key_id, use.key_name, use.method, use.path, use.status);
  };
  auto written = co_await engine.with_db(std::move(write));
  if (!written) log::warn(kTarget, "couldn't write an API key audit row", {{"error", written.error().text()}});
}

}  // namespace qv::engine
