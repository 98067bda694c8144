#include "qv/engine/keychain/saved_tokens.hpp"

#include <gtest/gtest.h>

#include "failing_store.hpp"
#include "qv/engine/keychain/memory_secrets.hpp"
#include "qv/log/capture.hpp"

namespace qv::engine {
namespace {

const cloud::Tokens kTwitch{.access_token = "acc-secret",
                            .refresh_token = "ref-secret",
                            .expires_at = 1700000000000,
                            .scopes = {"chat:read", "chat:edit"}};

TEST(LoadTwitchTokens, ReadsTheEntryOrFindsNothingWithoutTouchingIt) {
  struct Case {
    const char* name;
    std::optional<std::string> entry;
    SavedTokens expected;
  };
  const SavedTokens saved{SavedTokens::Saved{kTwitch}};
  const SavedTokens not_saved{SavedTokens::NotSaved{}};
  const Case cases[] = {
      {"no entry", std::nullopt, not_saved},
      {"object",
       R"({"access_token":"acc-secret","refresh_token":"ref-secret","expires_at":1700000000000,"scopes":["chat:read","chat:edit"]})",
       saved},
      {"spaces around, keys in any order, unknown key skipped",
       " \n{\"scopes\":[\"chat:read\",\"chat:edit\"],\"extra\":{\"a\":[1]},\"expires_at\":1700000000000,"
       "\"refresh_token\":\"ref-secret\",\"access_token\":\"acc-secret\"}\t",
       saved},
      {"array of the four values", R"(["acc-secret","ref-secret",1700000000000,["chat:read","chat:edit"]])", saved},
      {"empty object", "{}", not_saved},
      {"without scopes", R"({"access_token":"a","refresh_token":"r","expires_at":1})", not_saved},
      {"key given twice", R"({"access_token":"a","access_token":"b","refresh_token":"r","expires_at":1,"scopes":[]})",
       not_saved},
      {"text after the record", R"({"access_token":"a","refresh_token":"r","expires_at":1,"scopes":[]} x)", not_saved},
      {"two documents", R"({"access_token":"a","refresh_token":"r","expires_at":1,"scopes":[]}{})", not_saved},
      {"expiry with a fraction", R"({"access_token":"a","refresh_token":"r","expires_at":1.5,"scopes":[]})", not_saved},
      {"short array", R"(["a","r",1])", not_saved},
      {"not JSON", "acc-secret", not_saved},
      {"empty text", "", not_saved},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemorySecrets store;
    if (c.entry) {
      ASSERT_TRUE(store.set("twitch-tokens", *c.entry));
    }
    const log::LogCapture logs;

    EXPECT_EQ(load_twitch_tokens(store), c.expected);

    EXPECT_TRUE(logs.records().empty());
    auto after = store.get("twitch-tokens");
    ASSERT_TRUE(after);
    EXPECT_EQ(*after, c.entry);
  }
}

TEST(LoadTwitchTokens, AStoreFailureIsUnreadableWithOneWarning) {
  struct Case {
    KeychainError error;
  };
  const Case cases[] = {{KeychainError::unavailable("no service")}, {KeychainError::refused("locked")}};
  for (const auto& c : cases) {
    testing::FailingStore store(c.error);
    const log::LogCapture logs;

    EXPECT_EQ(load_twitch_tokens(store), SavedTokens{SavedTokens::Unreadable{}});

    const auto records = logs.records();
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].level, log::Level::warn);
    EXPECT_EQ(records[0].target, "quorvel_engine::accounts");
    EXPECT_EQ(records[0].message, "the saved sign-in couldn't be read from the keychain; it is kept");
    EXPECT_EQ(records[0].field("error"), c.error.fmt());
    EXPECT_EQ(records[0].field("key"), "twitch-tokens");
  }
}

TEST(SaveTokens, WritesCompactRecordsInKeyOrder) {
  MemorySecrets store;
  const log::LogCapture logs;

  ASSERT_TRUE(save_kick_tokens(store, {.access_token = "k-acc", .refresh_token = "k-ref", .expires_at = -5}));
  ASSERT_TRUE(save_youtube_tokens(store, {.access_token = "y\"acc", .refresh_token = "y-ref", .expires_at = 42}));
  // A second save replaces the first.
  ASSERT_TRUE(save_kick_tokens(store, {.access_token = "k2", .refresh_token = "r2", .expires_at = 7}));

  EXPECT_EQ(store.get("kick-tokens").value(), R"({"access_token":"k2","refresh_token":"r2","expires_at":7})");
  EXPECT_EQ(store.get("youtube-tokens").value(),
            R"({"access_token":"y\"acc","refresh_token":"y-ref","expires_at":42})");
  MemorySecrets before_1970;
  ASSERT_TRUE(save_kick_tokens(before_1970, {.access_token = "a", .refresh_token = "r", .expires_at = -5}));
  EXPECT_EQ(before_1970.get("kick-tokens").value(), R"({"access_token":"a","refresh_token":"r","expires_at":-5})");
  EXPECT_TRUE(logs.records().empty());
}

TEST(SaveTokens, AStoreFailureComesBackAsItsTextAndIsNotLogged) {
  testing::FailingStore store(KeychainError::refused("the collection is locked"));
  const log::LogCapture logs;

  const auto kick = save_kick_tokens(store, {.access_token = "a", .refresh_token = "r", .expires_at = 1});
  const auto youtube = save_youtube_tokens(store, {.access_token = "a", .refresh_token = "r", .expires_at = 1});

  ASSERT_FALSE(kick);
  EXPECT_EQ(kick.error(), "the keychain refused: the collection is locked");
  ASSERT_FALSE(youtube);
  EXPECT_EQ(youtube.error(), "the keychain refused: the collection is locked");
  EXPECT_TRUE(logs.records().empty());
}

}  // namespace
}  // namespace qv::engine
