#include <gtest/gtest.h>
#include <libsecret/secret.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "qv/engine/keychain/keychain.hpp"
#include "qv/engine/keychain/memory_secrets.hpp"
#include "qv/engine/keychain/open_secret_store.hpp"
#include "qv/engine/keychain/saved_tokens.hpp"
#include "qv/testkit/temp_dir.hpp"

namespace qv::engine {
namespace {

// The Keychain tests need a Secret Service; ctest runs them through
// run_in_keychain_session.sh, which starts a private one and sets this variable.
bool in_keychain_session() { return std::getenv("QV_KEYCHAIN_SESSION") != nullptr; }

#define REQUIRE_KEYCHAIN_SESSION() \
  if (!in_keychain_session()) GTEST_SKIP() << "runs in engine_keychain_tests.keychain_session"

// What every store must do, whatever keeps the entries.
void check_store_contract(SecretStore& store) {
  const std::string text = "{\"access_token\":\"a\\\"b\",\"name\":\"Zoë 🎥\"}";

  auto missing = store.get("contract-a");
  ASSERT_TRUE(missing) << missing.error().fmt();
  EXPECT_EQ(*missing, std::nullopt);
  ASSERT_TRUE(store.delete_("contract-a")) << "deleting a missing entry succeeds";

  ASSERT_TRUE(store.set("contract-a", text));
  ASSERT_TRUE(store.set("contract-b", "other"));
  EXPECT_EQ(store.get("contract-a").value(), text);
  EXPECT_EQ(store.get("contract-b").value(), "other");

  ASSERT_TRUE(store.set("contract-a", "replaced"));
  EXPECT_EQ(store.get("contract-a").value(), "replaced");

  ASSERT_TRUE(store.delete_("contract-a"));
  EXPECT_EQ(store.get("contract-a").value(), std::nullopt);
  EXPECT_EQ(store.get("contract-b").value(), "other");
  ASSERT_TRUE(store.delete_("contract-b"));
}

TEST(MemorySecrets, KeepsReplacesAndDeletesEntries) {
  MemorySecrets store;
  check_store_contract(store);

  EXPECT_EQ(store.debug(), "MemorySecrets(0 entries)");
  ASSERT_TRUE(store.set("twitch-tokens", "secret-value"));
  ASSERT_TRUE(store.set("kick-tokens", "secret-value"));
  // The debug form counts entries and never shows one.
  EXPECT_EQ(store.debug(), "MemorySecrets(2 entries)");
}

TEST(Keychain, KeepsReplacesAndDeletesEntries) {
  REQUIRE_KEYCHAIN_SESSION();
  Keychain store;
  EXPECT_EQ(store.debug(), "Keychain");
  check_store_contract(store);
}

TEST(Keychain, EachEntryIsAnItemForQuorvelUnderTheEntryName) {
  REQUIRE_KEYCHAIN_SESSION();
  Keychain store;
  ASSERT_TRUE(store.set("kick-tokens", "kick-secret"));

  // Looked up by attributes alone, as any other keychain client would.
  GHashTable* attributes = g_hash_table_new(g_str_hash, g_str_equal);
  g_hash_table_insert(attributes, const_cast<char*>("service"), const_cast<char*>("Quorvel"));
  g_hash_table_insert(attributes, const_cast<char*>("account"), const_cast<char*>("kick-tokens"));
  GError* error = nullptr;
  gchar* found = secret_password_lookupv_sync(nullptr, attributes, nullptr, &error);
  g_hash_table_unref(attributes);
  ASSERT_EQ(error, nullptr) << error->message;
  ASSERT_NE(found, nullptr);
  EXPECT_STREQ(found, "kick-secret");
  secret_password_free(found);
  ASSERT_TRUE(store.delete_("kick-tokens"));
}

TEST(Keychain, SavedSignInsReadBackThroughTheKeychain) {
  REQUIRE_KEYCHAIN_SESSION();
  const auto store = open_secret_store();
  ASSERT_EQ(store->debug(), "Keychain");

  EXPECT_EQ(load_twitch_tokens(*store), SavedTokens{SavedTokens::NotSaved{}});
  const cloud::Tokens tokens{.access_token = "acc", .refresh_token = "ref", .expires_at = -1, .scopes = {"a"}};
  ASSERT_TRUE(store->set("twitch-tokens", cloud::write_tokens(tokens)));
  EXPECT_EQ(load_twitch_tokens(*store), SavedTokens{SavedTokens::Saved{tokens}});

  ASSERT_TRUE(save_kick_tokens(*store, {.access_token = "k", .refresh_token = "r", .expires_at = 3}));
  EXPECT_EQ(store->get("kick-tokens").value(), R"({"access_token":"k","refresh_token":"r","expires_at":3})");
  ASSERT_TRUE(store->delete_("twitch-tokens"));
  ASSERT_TRUE(store->delete_("kick-tokens"));
}

TEST(Keychain, SaversOnSeveralThreadsEachKeepTheirOwnEntry) {
  REQUIRE_KEYCHAIN_SESSION();
  Keychain store;
  constexpr int kThreads = 4;
  std::vector<std::string> problems(kThreads);
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&store, &problems, t] {
        const std::string name = "thread-" + std::to_string(t);
        for (int round = 0; round < 5; ++round) {
          const std::string text = name + "/" + std::to_string(round);
          auto set = store.set(name, text);
          if (!set) return void(problems[t] = set.error().fmt());
          auto got = store.get(name);
          if (!got || *got != text) return void(problems[t] = "read back something else");
        }
        if (!store.delete_(name)) problems[t] = "couldn't delete";
      });
    }
  }
  for (const auto& problem : problems) EXPECT_EQ(problem, "");
}

TEST(Keychain, ALockedKeyringIsRefusedNotMissing) {
  REQUIRE_KEYCHAIN_SESSION();
  Keychain store;
  ASSERT_TRUE(store.set("twitch-tokens", "kept"));

  GError* error = nullptr;
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_LOAD_COLLECTIONS, nullptr, &error);
  ASSERT_NE(service, nullptr) << error->message;
  SecretCollection* collection =
      secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
  ASSERT_NE(collection, nullptr) << error->message;
  GList* objects = g_list_append(nullptr, collection);
  const gint locked = secret_service_lock_sync(service, objects, nullptr, nullptr, &error);
  g_list_free(objects);
  ASSERT_EQ(error, nullptr) << error->message;
  ASSERT_EQ(locked, 1);

  // Nobody can type the password here, so the read fails instead of finding nothing.
  auto got = store.get("twitch-tokens");
  ASSERT_FALSE(got) << "read " << got->value_or("nothing");
  EXPECT_EQ(got.error().kind, KeychainError::Kind::Refused) << got.error().fmt();
  EXPECT_EQ(load_twitch_tokens(store), SavedTokens{SavedTokens::Unreadable{}});
  auto set = store.set("twitch-tokens", "new");
  ASSERT_FALSE(set);
  EXPECT_EQ(set.error().kind, KeychainError::Kind::Refused) << set.error().fmt();
  auto removed = store.delete_("twitch-tokens");
  ASSERT_FALSE(removed);
  EXPECT_EQ(removed.error().kind, KeychainError::Kind::Refused) << removed.error().fmt();

  g_object_unref(collection);
  g_object_unref(service);
}

TEST(NoKeychain, ReadsAreUnavailableWritesRefusedAndStartUpFallsBackToMemory) {
  if (in_keychain_session()) GTEST_SKIP() << "needs a computer without a keychain";
  const testkit::TempDir dir;
  struct Case {
    const char* name;
    std::optional<std::string> bus_address;
  };
  const Case cases[] = {
      {"a session bus address with nobody there", "unix:path=" + (dir.path() / "no-bus").string()},
      {"no session bus address at all", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.bus_address) {
      ASSERT_EQ(setenv("DBUS_SESSION_BUS_ADDRESS", c.bus_address->c_str(), 1), 0);
    } else {
      ASSERT_EQ(unsetenv("DBUS_SESSION_BUS_ADDRESS"), 0);
      ASSERT_EQ(unsetenv("DISPLAY"), 0);
    }
    Keychain keychain;
    auto got = keychain.get("twitch-tokens");
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error().kind, KeychainError::Kind::Unavailable) << got.error().fmt();
    EXPECT_TRUE(got.error().fmt().starts_with("this computer's keychain isn't available: ")) << got.error().fmt();
    for (auto write : {keychain.set("twitch-tokens", "x"), keychain.delete_("twitch-tokens")}) {
      ASSERT_FALSE(write);
      EXPECT_EQ(write.error().kind, KeychainError::Kind::Refused);
    }
  }

  ::testing::internal::CaptureStderr();
  const auto store = open_secret_store();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(store->debug(), "MemorySecrets(0 entries)");
  EXPECT_EQ(said, "quorvel: no OS keychain; secrets will be kept in memory for this run only\n");
}

}  // namespace
}  // namespace qv::engine
