#pragma once
// Writes of API keys and their audit: creating a key (at most 32 active; old revoked keys
// pruned), revoking one, and recording one use (the audit keeps 500 rows). The key text
// is never stored, only its hash. Each call is one write transaction. Blocking; any
// thread (normally the blocking pool).
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "qv/core/bot/api_scope.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"
#include "qv/store/read_queries.hpp"

namespace qv::store {

inline constexpr std::int64_t kMaxActiveApiKeys = 32;
inline constexpr std::int64_t kApiKeysKept = 128;  // revoked keys outside the newest go
inline constexpr std::int64_t kApiKeyAuditKept = 500;

struct NewApiKey {
  std::string_view id;
  std::string_view name;
  std::string_view prefix;
  std::string_view key_hash;  // SHA-256 of the key text, 64 hex digits
  std::vector<bot::ApiScope> scopes;
  std::optional<std::int64_t> expires_at;
};

// The stored key, created now; Conflict when 32 keys are already active.
[[nodiscard]] Result<ApiKeyRecord, StoreError> create_api_key(Db& db, const NewApiKey& key);
// Keeps the first revocation time; NotFound("API key") for an unknown id.
[[nodiscard]] Result<void, StoreError> revoke_api_key(Db& db, std::string_view id);
// Audits one use and stamps the key's last use; a key that is gone is still audited.
[[nodiscard]] Result<void, StoreError> record_api_key_use(Db& db, std::string_view key_id, std::string_view key_name,
                                                          std::string_view method, std::string_view path,
                                                          std::uint16_t status);

}  // namespace qv::store
