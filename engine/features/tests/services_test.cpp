#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "feature_test.hpp"
#include "qv/engine/features/active_alert_design.hpp"
#include "qv/engine/features/cloud_bot_save.hpp"
#include "qv/engine/features/discord_post_setup.hpp"
#include "qv/engine/keychain/memory_secrets.hpp"
#include "qv/log/capture.hpp"

namespace qv::engine {
namespace {

// A keychain that refuses every call.
class RefusingSecrets final : public SecretStore {
 public:
  [[nodiscard]] std::string debug() const override { return "RefusingSecrets"; }
  [[nodiscard]] Result<std::optional<std::string>, KeychainError> get(std::string_view) override {
    return fail(KeychainError::refused("locked"));
  }
  [[nodiscard]] Result<void, KeychainError> set(std::string_view, std::string_view) override {
    return fail(KeychainError::refused("locked"));
  }
  [[nodiscard]] Result<void, KeychainError> delete_(std::string_view) override {
    return fail(KeychainError::refused("locked"));
  }
};

const std::string kWebhook = "https://discord.com/api/webhooks/123456789012345678/abcDEF_ghi-jkl012345678";

class DiscordPostSetupTest : public test::FeatureTest {
 protected:
  Result<DiscordPostSetup, EngineError> setup(std::shared_ptr<SecretStore> secrets) {
    return run(discord_post_setup(db_, std::move(secrets), [this] { return go_live_; }));
  }
  std::shared_ptr<MemorySecrets> secrets_ = std::make_shared<MemorySecrets>();
  bool go_live_ = false;
};

TEST_F(DiscordPostSetupTest, DefaultsWithNothingSaved) {
  auto r = setup(secrets_);
  ASSERT_TRUE(r) << r.error().text();
  EXPECT_EQ(bot::DiscordConfig{}, r->config);
  EXPECT_EQ(R"({name} is live on {platform}! {title|default:"Come hang out."} {url})", r->config.template_);
  EXPECT_FALSE(r->webhook);
  EXPECT_FALSE(r->webhook_saved);
  EXPECT_FALSE(r->bot_posts_go_live);
}

TEST_F(DiscordPostSetupTest, StoredSettingsWebhookAndPerks) {
  exec(R"(INSERT INTO settings(key, value, updated_at) VALUES ('discord', '{"enabled":false,"template":"t"}', 1))");
  ASSERT_TRUE(secrets_->set("discord-webhook", kWebhook));
  go_live_ = true;
  auto r = setup(secrets_);
  ASSERT_TRUE(r) << r.error().text();
  EXPECT_FALSE(r->config.enabled);
  EXPECT_EQ("t", r->config.template_);
  EXPECT_EQ(kWebhook, r->webhook);
  EXPECT_TRUE(r->webhook_saved);
  EXPECT_TRUE(r->bot_posts_go_live);
}

TEST_F(DiscordPostSetupTest, ABadSavedWebhookIsSavedButNotUsable) {
  ASSERT_TRUE(secrets_->set("discord-webhook", "https://example.com/hook"));
  auto r = setup(secrets_);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->webhook);
  EXPECT_TRUE(r->webhook_saved);
}

TEST_F(DiscordPostSetupTest, StoreAndKeychainErrorsFailTheCall) {
  auto keychain = std::make_shared<RefusingSecrets>();
  auto r = setup(keychain);
  ASSERT_FALSE(r);
  EXPECT_EQ(EngineError(EngineError::Unavailable{"the keychain refused: locked"}), r.error());

  exec(R"(INSERT INTO settings(key, value, updated_at) VALUES ('discord', '{"enabled":', 1))");
  r = setup(secrets_);
  ASSERT_FALSE(r);
  EXPECT_TRUE(std::holds_alternative<EngineError::Store>(r.error().kind));
}

class CloudBotSaveTest : public test::FeatureTest {};

TEST_F(CloudBotSaveTest, WritesTheWholeStatusAndOnlyLogsAFailure) {
  CloudBotStatus status;
  status.enabled = true;
  status.version = 4;
  auto copy = [&status] { return status; };
  run(save_cloud_bot_state(copy, db_));
  EXPECT_EQ(R"({"enabled":true,"version":4,"pushed_hash":null,"synced_at":null,"counters_seen":0,"error":null})",
            text("SELECT value FROM settings WHERE key = 'cloud_bot'"));

  exec("ALTER TABLE settings RENAME TO settings_away");
  log::LogCapture logs(log::Level::warn);
  run(save_cloud_bot_state(copy, db_));
  const auto warned = logs.with_message("couldn't save the cloud bot's state");
  ASSERT_EQ(1u, warned.size());
  EXPECT_TRUE(warned[0].field("error").has_value());
  exec("ALTER TABLE settings_away RENAME TO settings");
}

using DesignMap = std::map<std::string, designs::Design>;

boost::asio::awaitable<Result<std::optional<designs::Design>, EngineError>> find_design(
    std::shared_ptr<DesignMap> designs, std::string id) {
  if (id == "broken") co_return fail(EngineError(EngineError::Internal{"boom"}));
  auto it = designs->find(id);
  if (it == designs->end()) co_return std::optional<designs::Design>();
  co_return std::optional<designs::Design>(it->second);
}

class ActiveAlertDesignTest : public test::FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    designs::Design alert;
    alert.id = "alert1";
    (*designs_)["alert1"] = alert;
    designs::Design theme;
    theme.id = "theme1";
    theme.content = designs::ThemeContent{};
    (*designs_)["theme1"] = theme;
  }
  std::optional<std::string> active_id() {
    std::optional<std::string> installed = "unset";
    auto designs = designs_;
    DesignLookup lookup = [designs](std::string id) { return find_design(designs, std::move(id)); };
    run(ensure_active_alert_design(db_, lookup, [&](std::optional<designs::Design> d) {
      installed = d ? std::optional<std::string>(d->id) : std::nullopt;
    }));
    return installed;
  }
  void choose(const std::string& json) {
    exec("INSERT OR REPLACE INTO settings(key, value, updated_at) VALUES ('alert_design', '" + json + "', 1)");
  }
  std::shared_ptr<DesignMap> designs_ = std::make_shared<DesignMap>();
};

TEST_F(ActiveAlertDesignTest, OnlyAStoredChoiceOfALoadableAlertDesign) {
  EXPECT_EQ(std::nullopt, active_id());  // no row
  struct Case {
    const char* stored;
    std::optional<std::string> active;
  };
  const std::vector<Case> cases = {
      {R"("alert1")", "alert1"}, {R"("theme1")", std::nullopt}, {R"("deleted")", std::nullopt},
      {"null", std::nullopt},    {"{nope", std::nullopt},       {R"("broken")", std::nullopt},
      {"5", std::nullopt},
  };
  for (const auto& c : cases) {
    choose(c.stored);
    EXPECT_EQ(c.active, active_id()) << c.stored;
  }
}

}  // namespace
}  // namespace qv::engine
