#include "qv/store/accounts/api_keys.hpp"

#include <string>

#include "qv/json/enum.hpp"
#include "qv/time/wall.hpp"
#include "qv/ulid.hpp"

namespace qv::store {

Result<ApiKeyRecord, StoreError> create_api_key(Db& db, const NewApiKey& key) {
  ApiKeyRecord record;
  record.id = key.id;
  record.name = key.name;
  record.prefix = key.prefix;
  for (auto s : key.scopes) record.scopes.emplace_back(json::enum_of<bot::ApiScope>.name_of(s));
  record.created_at = now_ms();
  record.expires_at = key.expires_at;
  auto scopes_json = json::write_text(record.scopes);
  QV_TRY(db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    auto active = QV_TRY(c.query_row("SELECT COUNT(*) FROM api_keys WHERE revoked_at IS NULL"));
    if (active && QV_TRY(active->int64(0)) >= kMaxActiveApiKeys) {
      return fail(StoreError::Conflict{"You can have at most " + std::to_string(kMaxActiveApiKeys) +
                                       " active API keys. Revoke an unused key first."});
    }
    QV_TRY(c.execute(
        "INSERT INTO api_keys(id, name, prefix, key_hash, scopes_json, created_at, expires_at) VALUES (?1, ?2, ?3, "
        "?4, ?5, ?6, ?7)",
        {key.id, key.name, key.prefix, key.key_hash, scopes_json, record.created_at, key.expires_at}));
    QV_TRY(
        c.execute("DELETE FROM api_keys WHERE revoked_at IS NOT NULL AND id NOT IN (SELECT id FROM api_keys ORDER BY "
                  "created_at DESC, rowid DESC LIMIT ?1)",
                  {kApiKeysKept}));
    return {};
  }));
  return record;
}

Result<void, StoreError> revoke_api_key(Db& db, std::string_view id) {
  auto now = now_ms();
  return db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    auto exists = QV_TRY(c.query_row("SELECT EXISTS(SELECT 1 FROM api_keys WHERE id = ?1)", {id}));
    if (!exists || QV_TRY(exists->int64(0)) == 0) return fail(StoreError::NotFound{"API key"});
    QV_TRY(c.execute("UPDATE api_keys SET revoked_at = COALESCE(revoked_at, ?1) WHERE id = ?2", {now, id}));
    return {};
  });
}

Result<void, StoreError> record_api_key_use(Db& db, std::string_view key_id, std::string_view key_name,
                                            std::string_view method, std::string_view path, std::uint16_t status) {
  auto now = now_ms();
  auto id = new_ulid_at(now);
  return db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    QV_TRY(c.execute("UPDATE api_keys SET last_used = ?1 WHERE id = ?2", {now, key_id}));
    QV_TRY(c.execute(
        "INSERT INTO api_key_audit(id, key_id, key_name, method, path, status, at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, "
        "?7)",
        {id, key_id, key_name, method, path, status, now}));
    QV_TRY(c.execute(
        "DELETE FROM api_key_audit WHERE id NOT IN (SELECT id FROM api_key_audit ORDER BY at DESC, rowid DESC "
        "LIMIT ?1)",
        {kApiKeyAuditKept}));
    return {};
  });
}

}  // namespace qv::store
