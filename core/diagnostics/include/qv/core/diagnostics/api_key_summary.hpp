#pragma once
// One API key as the key routes show it, without its secret. Written only, as a value tree.
// Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/bot/api_scope.hpp"
#include "qv/json/read.hpp"

namespace qv::diagnostics {

using ApiKeyScope = bot::ApiScope;

struct ApiKeySummary {
  std::string id;
  std::string name;
  std::string prefix;  // the start of the key text, to recognise it by
  std::vector<ApiKeyScope> scopes;
  std::int64_t created_at = 0;  // ms since the Unix epoch
  std::optional<std::int64_t> expires_at;  // none: never expires
  std::optional<std::int64_t> last_used_at;
  std::optional<std::int64_t> revoked_at;  // none while in force
  bool operator==(const ApiKeySummary&) const = default;
};
QV_JSON_RECORD(ApiKeySummary,
               field("id", &Self::id),
               field("name", &Self::name),
               field("prefix", &Self::prefix),
               field("scopes", &Self::scopes),
               field("created_at", &Self::created_at),
               field("expires_at", &Self::expires_at),
               field("last_used_at", &Self::last_used_at),
               field("revoked_at", &Self::revoked_at))

[[nodiscard]] inline json::Value serialize_api_key(const ApiKeySummary& k) { return json::to_value(k); }

}  // namespace qv::diagnostics
