#include "qv/store/accounts/api_keys.hpp"

#include <gtest/gtest.h>

#include <string>

#include "accounts_fixture.hpp"

namespace qv::store {
namespace {

class ApiKeysTest : public test::DbTest {
 protected:
  // `n` rows inserted directly: ids prefix0.., each with the given created_at and revoked_at.
  void insert_keys(const std::string& prefix, int n, std::int64_t created_at, const char* revoked_at) {
    std::string sql;
    for (int i = 0; i < n; ++i) {
      auto id = prefix + std::to_string(i);
      sql += "INSERT INTO api_keys(id, name, prefix, key_hash, scopes_json, created_at, revoked_at) VALUES ('" + id +
             "', 'n', 'p', 'h" + id + "', '[]', " + std::to_string(created_at) + ", " + revoked_at + ");";
    }
    exec(sql);
  }
  Result<ApiKeyRecord, StoreError> create(const std::string& id, std::vector<bot::ApiScope> scopes = {}) {
    return create_api_key(*db_, {id, "name", "qv_key_abc...", "hash-" + id, std::move(scopes), std::nullopt});
  }
};

TEST_F(ApiKeysTest, CreateStoresScopesAndCapsActiveKeys) {
  auto made = create_api_key(
      *db_, {"k1", "Deck", "qv_key_0123...", "hash1", {bot::ApiScope::ReadOnly, bot::ApiScope::Chat}, std::int64_t{5}});
  ASSERT_TRUE(made) << made.error().text();
  EXPECT_EQ(made->scopes, (std::vector<std::string>{"read_only", "chat"}));
  EXPECT_GT(made->created_at, 0);
  EXPECT_EQ(made->expires_at, 5);
  EXPECT_EQ(text("SELECT scopes_json FROM api_keys WHERE id = 'k1'"), R"(["read_only","chat"])");
  ASSERT_TRUE(create("k2"));
  EXPECT_EQ(text("SELECT scopes_json FROM api_keys WHERE id = 'k2'"), "[]");

  // Expired keys still count; revoked ones don't.
  insert_keys("old", 29, 1, "NULL");
  insert_keys("gone", 3, 1, "7");
  exec("UPDATE api_keys SET expires_at = 1 WHERE id = 'old0'");
  ASSERT_TRUE(create("k32"));
  auto refused = create("k33");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(),
            StoreError(StoreError::Conflict{"You can have at most 32 active API keys. Revoke an unused key first."}));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM api_keys"), 35);

  // A duplicate hash is the table's refusal.
  exec("UPDATE api_keys SET revoked_at = 9 WHERE id = 'k2'");
  EXPECT_TRUE(std::holds_alternative<StoreError::Sql>(
      create_api_key(*db_, {"k9", "n", "p", "hash1", {}, std::nullopt}).error().kind));
}

TEST_F(ApiKeysTest, CreationPrunesRevokedKeysOutsideTheNewest128) {
  insert_keys("revoked-old", 2, 10, "11");
  insert_keys("active-old", 1, 10, "NULL");
  insert_keys("new", 127, 20, "5");
  ASSERT_TRUE(create("fresh"));  // the 128th newer key
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM api_keys WHERE id LIKE 'revoked-old%'"), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM api_keys WHERE id = 'active-old0'"), 1);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM api_keys WHERE id LIKE 'new%'"), 127);
}

TEST_F(ApiKeysTest, RevokeKeepsTheFirstTime) {
  ASSERT_TRUE(create("k1"));
  ASSERT_TRUE(revoke_api_key(*db_, "k1"));
  exec("UPDATE api_keys SET revoked_at = 3");
  ASSERT_TRUE(revoke_api_key(*db_, "k1"));
  EXPECT_EQ(scalar("SELECT revoked_at FROM api_keys"), 3);
  auto missing = revoke_api_key(*db_, "nope");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), StoreError(StoreError::NotFound{"API key"}));
}

TEST_F(ApiKeysTest, UsesAreAuditedAndTheAuditCapped) {
  ASSERT_TRUE(create("k1"));
  ASSERT_TRUE(record_api_key_use(*db_, "k1", "name", "GET", "/api/v1/status", 200));
  EXPECT_GT(scalar("SELECT last_used FROM api_keys"), 0);
  EXPECT_EQ(text("SELECT key_name || method || path || status FROM api_key_audit"), "nameGET/api/v1/status200");
  EXPECT_EQ(scalar("SELECT length(id) FROM api_key_audit"), 26);
  ASSERT_TRUE(record_api_key_use(*db_, "gone", "old", "POST", "/x", 401));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM api_key_audit WHERE key_id = 'gone'"), 1);

  // 500 rows of one old time: the one inserted first goes first.
  exec("DELETE FROM api_key_audit");
  std::string sql;
  for (int i = 0; i < 500; ++i) {
    sql += "INSERT INTO api_key_audit VALUES ('a" + std::to_string(i) + "', 'k1', 'n', 'GET', '/', 200, 1);";
  }
  exec(sql);
  ASSERT_TRUE(record_api_key_use(*db_, "k1", "n", "GET", "/", 200));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM api_key_audit"), 500);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM api_key_audit WHERE id = 'a0'"), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM api_key_audit WHERE id = 'a1'"), 1);
}

}  // namespace
}  // namespace qv::store
