#include "qv/engine/methods/api_key_lookup.hpp"

#include <gtest/gtest.h>

#include <string>

#include "methods_fixture.hpp"
#include "qv/engine/state/api_key.hpp"
#include "qv/log/capture.hpp"
#include "qv/store/accounts/api_keys.hpp"
#include "qv/time/wall.hpp"

namespace qv::engine::test {
namespace {

const std::string kHex64(64, 'a');

TEST(ApiKeyText, FormIsExact) {
  struct Case {
    std::string text;
    bool ok;
  } cases[] = {
      {"qv_key_" + kHex64, true},
      {"qv_key_0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef", true},
      {"qv_key_" + std::string(63, 'a') + "A", false},  // capital hex digit
      {"qv_key_" + std::string(63, 'a'), false},        // 70 bytes
      {"qv_key_" + std::string(65, 'a'), false},        // 72 bytes
      {"qv_kex_" + kHex64, false},
      {"qv_key_" + std::string(63, 'a') + "g", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_api_key_text(c.text), c.ok) << c.text;
}

TEST(ApiKeyUsable, RevokedAndExpiryBoundary) {
  const std::int64_t now = 1'000'000;
  struct Case {
    std::optional<std::int64_t> expires_at;
    std::optional<std::int64_t> revoked_at;
    bool ok;
  } cases[] = {
      {std::nullopt, std::nullopt, true}, {now, std::nullopt, false},  // expired from that millisecond on
      {now + 1, std::nullopt, true},      {now - 1, std::nullopt, false},
      {std::nullopt, now - 5, false},     {now + 100'000, now - 5, false},  // revoked though not expired
  };
  for (const auto& c : cases) {
    ApiKey key;
    key.expires_at = c.expires_at;
    key.revoked_at = c.revoked_at;
    EXPECT_EQ(api_key_usable(key, now), c.ok);
  }
}

class ApiKeyLookupTest : public MethodsTest {
 protected:
  // Stores a key for `text` under `id`.
  void store_key(const std::string& id, const std::string& text, std::optional<std::int64_t> expires_at = {}) {
    const std::string digest = hash_api_key(text);
    const std::string name = "deck " + id;
    const std::string prefix = text.substr(0, 11);
    store::NewApiKey key{
        .id = id, .name = name, .prefix = prefix, .key_hash = digest, .scopes = {}, .expires_at = expires_at};
    auto made = store::create_api_key(*engine_->db(), key);
    ASSERT_TRUE(made) << made.error().text();
  }
  std::optional<ApiKey> find(const std::string& text) {
    auto found = run(find_api_key(*engine_, text));
    EXPECT_TRUE(found) << found.error().text();
    return found ? *found : std::nullopt;
  }
};

TEST_F(ApiKeyLookupTest, FindsOnlyUsableStoredKeys) {
  const std::string good = "qv_key_" + std::string(64, '1');
  const std::string revoked = "qv_key_" + std::string(64, '2');
  const std::string expired = "qv_key_" + std::string(64, '3');
  const std::string later = "qv_key_" + std::string(64, '4');
  store_key("k1", good);
  store_key("k2", revoked);
  store_key("k3", expired, 1);
  store_key("k4", later, qv::now_ms() + 3'600'000);
  ASSERT_TRUE(store::revoke_api_key(*engine_->db(), "k2"));

  auto key = find(good);
  ASSERT_TRUE(key);
  EXPECT_EQ(key->id, "k1");
  EXPECT_EQ(key->name, "deck k1");
  EXPECT_EQ(key->key_hash, hash_api_key(good));
  EXPECT_EQ(find(later).value_or(ApiKey{}).id, "k4");

  for (const auto& refused : {revoked, expired, "qv_key_" + std::string(64, '9'), good.substr(0, 70)}) {
    EXPECT_FALSE(find(refused)) << refused;
  }
}

TEST_F(ApiKeyLookupTest, RecordsUsesAndKeepsTheNewest500) {
  const std::string good = "qv_key_" + std::string(64, '1');
  store_key("k1", good);
  log::LogCapture logs;

  run(record_api_key_use(*engine_, {"k1", "deck k1", "GET", "/goals", 429}));
  auto lines = logs.with_message("api_key_use");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, log::Level::info);
  EXPECT_EQ(lines[0].field("status"), "429");
  EXPECT_EQ(lines[0].field("path"), "/goals");
  EXPECT_EQ(scalar("SELECT status FROM api_key_audit"), 429);
  EXPECT_GT(scalar("SELECT last_used FROM api_keys WHERE id = 'k1'"), 0);
  const std::string first = text("SELECT id FROM api_key_audit");
  EXPECT_EQ(first.size(), 26u);

  // A key deleted meanwhile is still audited.
  exec("DELETE FROM api_keys WHERE id = 'k1'");
  for (int i = 0; i < 500; ++i) run(record_api_key_use(*engine_, {"k1", "deck k1", "POST", "/chat", 403}));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM api_key_audit"), 500);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM api_key_audit WHERE id = '" + first + "'"), 0);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM api_key_audit WHERE status = 403"), 500);
}

TEST_F(ApiKeyLookupTest, AFailedAuditWriteIsLoggedOnly) {
  exec("DROP TABLE api_key_audit");
  log::LogCapture logs;
  run(record_api_key_use(*engine_, {"k1", "deck", "GET", "/goals", 200}));
  auto lines = logs.with_message("couldn't write an API key audit row");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, log::Level::warn);
  EXPECT_TRUE(lines[0].field("error"));
}

}  // namespace
}  // namespace qv::engine::test
