#pragma once
// API keys presented by outside tools: the lookup the local server's auth layer makes
// before a keyed request runs, and the audit row it asks for once the answer is known.
// Coroutines on the async runtime; the store work runs on the blocking pool. No engine
// lock is taken.
#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qv/engine/engine.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"
#include "qv/store/read_queries.hpp"

namespace qv::engine {

// One stored key (the row of `api_keys`, with its digest).
using ApiKey = store::ApiKeyRecord;

// What the server reports about one request made with a key.
struct ApiKeyUse {
  std::string key_id;
  std::string key_name;
  std::string method;
  std::string path;
  std::uint16_t status = 0;
  friend bool operator==(const ApiKeyUse&, const ApiKeyUse&) = default;
};

// The stored key behind `text` when it is usable now; none for a malformed text, an
// unknown digest, a revoked or an expired key alike. Malformed texts never reach the
// database. A store failure is EngineError::Store, a failed pool job Internal.
[[nodiscard]] boost::asio::awaitable<Result<std::optional<ApiKey>, EngineError>> find_api_key(Engine engine,
                                                                                              std::string text);

// Logs the use and writes its audit row (pruned to the newest 500) and the key's
// last use. Never fails: a failed write is logged and lost.
[[nodiscard]] boost::asio::awaitable<void> record_api_key_use(Engine engine, ApiKeyUse use);

// "qv_key_" and exactly 64 lower-case hex digits.
[[nodiscard]] bool is_api_key_text(std::string_view text);
// Not revoked, and `now_ms` is before its expiry when it has one.
[[nodiscard]] bool api_key_usable(const ApiKey& key, std::int64_t now_ms);

}  // namespace qv::engine
