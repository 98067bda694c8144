#include "qv/store/state/saved_state.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qv/core/alerts/alert_defaults.hpp"
#include "qv/json/write.hpp"
#include "qv/store/alerts/alert_queue_state.hpp"
#include "qv/store/settings_rows.hpp"
#include "qv/store/state/bot_settings.hpp"
#include "qv/testkit/temp_dir.hpp"

namespace qv::store {
namespace {

class SavedStateTest : public ::testing::Test {
 protected:
  void SetUp() override { fresh_database(); }
  void fresh_database() {
    db_.reset();
    dir_ = std::make_unique<testkit::TempDir>();
    auto opened = Db::open_and_migrate(dir_->path());
    ASSERT_TRUE(opened) << opened.error().text();
    db_ = *opened;
  }
  void put(std::string_view key, std::string_view text) {
    auto r = write_setting_json(*db_, key, text);
    ASSERT_TRUE(r) << r.error().text();
  }
  std::int64_t count(const std::string& sql) {
    return db_->read_connection([&](Connection& c) {
      auto row = c.query_row(sql);
      return row && *row ? (*row)->int64(0).value_or(-1) : -1;
    });
  }
  std::string stored(std::string_view key) { return read_setting(*db_, key).value().value_or("<none>"); }

  std::shared_ptr<Db> db_;
  std::unique_ptr<testkit::TempDir> dir_;
};

TEST_F(SavedStateTest, FirstStartGivesDefaultsAndStoresTheDefaultRulesOnce) {
  auto loaded = load_saved_state(*db_);
  ASSERT_TRUE(loaded) << loaded.error().text();
  const bot::BotState& bot = loaded->bot;
  EXPECT_EQ(bot.settings, settings::EngineSettings{});
  EXPECT_EQ(bot.filters, bot::FilterConfig{});
  EXPECT_EQ(bot.tts, bot::TtsPolicy{});
  EXPECT_EQ(bot.ban_list, bot::BanList{});
  EXPECT_EQ(bot.panic, bot::PanicConfig{});
  EXPECT_EQ(bot.panic.hotkey, "Ctrl+Alt+Shift+P");
  EXPECT_EQ(bot.loyalty, bot::LoyaltyConfig{});
  EXPECT_EQ(bot.welcome, bot::WelcomeConfig{});
  EXPECT_TRUE(bot.commands.empty());
  EXPECT_TRUE(bot.timers.empty());
  EXPECT_TRUE(bot.goals.empty());

  const auto defaults = alerts::default_alert_rules();
  ASSERT_FALSE(defaults.empty());
  EXPECT_EQ(bot.alert_rules, defaults);
  EXPECT_EQ(count("SELECT COUNT(*) FROM alert_rules"), static_cast<std::int64_t>(defaults.size()));
  EXPECT_EQ(stored("alert_rules_seeded"), "true");

  ASSERT_EQ(bot.statuses.size(), 6u);
  for (const char* service : {"twitch", "youtube", "kick", "facebook", "obs", "relay"}) {
    ASSERT_TRUE(bot.statuses.contains(service)) << service;
    EXPECT_EQ(json::write_text(bot.statuses.at(service)),
              R"({"state":"off","account":null,"detail":null,"last_event_at":null})");
  }

  const alerts::AlertQueue& q = loaded->alert_queue;
  EXPECT_EQ(q, alerts::AlertQueue{});
  EXPECT_EQ(q.tuning.ack_grace_ms, 5000);
  EXPECT_EQ(q.tuning.gap_ms, 600);
  EXPECT_EQ(q.tuning.stale_after_ms, 180000);
  EXPECT_EQ(q.tuning.max_waiting, 200u);
  EXPECT_EQ(count("SELECT COUNT(*) FROM alert_queue"), 0);  // a fresh queue is not stored

  // A second start finds the stored rules and writes nothing.
  ASSERT_TRUE(db_->write_transaction([](Connection& c) { return c.execute("UPDATE alert_rules SET updated_at = 1"); }));
  auto again = load_saved_state(*db_);
  ASSERT_TRUE(again) << again.error().text();
  EXPECT_EQ(again->bot.alert_rules, defaults);
  EXPECT_EQ(count("SELECT COUNT(*) FROM alert_rules"), static_cast<std::int64_t>(defaults.size()));
  EXPECT_EQ(count("SELECT COUNT(*) FROM alert_rules WHERE updated_at <> 1"), 0);

  // Every rule deleted by the user: they stay gone.
  ASSERT_TRUE(db_->write_transaction([](Connection& c) { return c.execute("DELETE FROM alert_rules"); }));
  auto emptied = load_saved_state(*db_);
  ASSERT_TRUE(emptied) << emptied.error().text();
  EXPECT_TRUE(emptied->bot.alert_rules.empty());
  EXPECT_EQ(count("SELECT COUNT(*) FROM alert_rules"), 0);
}

TEST_F(SavedStateTest, StoredDocumentsReadStrictly) {
  struct Case {
    std::string_view key;
    std::string_view text;
    bool loads;
    std::string_view error_has;  // in the JSON error's message when it fails
  } cases[] = {
      {"engine", "{}", true, ""},
      {"engine", R"({"keep_chat_days":7,"extra":[1,{"a":null}]})", true, ""},
      {"engine", " \t{\"keep_chat_days\":7}\r\n ", true, ""},
      {"engine", R"({"keep_chat_days":7} word)", false, "trailing characters"},
      {"engine", R"({"lan_access":true,"lan_access":true})", false, "duplicate field `lan_access`"},
      {"engine", R"({"theme":null})", false, ""},
      {"tts", "{}", false, "missing field `enabled`"},
      {"tts", R"({"enabled":true})", false, "missing field `min_amounts`"},
      {"filter", "", false, ""},
      {"filter", "   ", false, ""},
      {"panic", "{}", false, "missing field"},
      {"loyalty", "[", false, ""},
      {"welcome", "nope", false, ""},
  };
  for (const auto& c : cases) {
    fresh_database();
    put(c.key, c.text);
    auto loaded = load_saved_state(*db_);
    if (c.loads) {
      ASSERT_TRUE(loaded) << c.key << " " << c.text << ": " << loaded.error().text();
      EXPECT_EQ(loaded->bot.settings.keep_chat_days, c.text == "{}" ? 30u : 7u) << c.text;
      EXPECT_EQ(loaded->bot.settings.theme, "system");
      continue;
    }
    ASSERT_FALSE(loaded) << c.key << " " << c.text;
    const auto* j = std::get_if<StoreError::Json>(&loaded.error().kind);
    ASSERT_NE(j, nullptr) << c.key << " " << c.text << ": " << loaded.error().text();
    EXPECT_NE(j->message.find(c.error_has), std::string::npos) << j->message;
    EXPECT_TRUE(j->position.has_value()) << c.text;
  }
}

TEST_F(SavedStateTest, AFailingStepReturnsNothingButKeepsTheSeededRules) {
  put("ban_list", "{not json");
  auto loaded = load_saved_state(*db_);
  ASSERT_FALSE(loaded);
  EXPECT_TRUE(std::holds_alternative<StoreError::Json>(loaded.error().kind)) << loaded.error().text();
  EXPECT_EQ(count("SELECT COUNT(*) FROM alert_rules"),
            static_cast<std::int64_t>(alerts::default_alert_rules().size()));
  EXPECT_EQ(stored("alert_rules_seeded"), "true");
}

TEST_F(SavedStateTest, SavedRecordsComeBack) {
  settings::EngineSettings engine;
  engine.keep_chat_days = 4294967295u;
  engine.currency = "usd";  // taken as it stands
  engine.theme = "say \"hi\"";
  ASSERT_TRUE(save_engine_settings(*db_, engine));
  EXPECT_EQ(stored("engine"),
            R"({"keep_chat_days":4294967295,"test_alerts":true,"bot_enabled":true,"auto_ban_on_sight":true,)"
            R"("theme":"say \"hi\"","reduced_motion":"system","low_motion_overlays":false,"lan_access":false,)"
            R"("api_keys_over_lan":false,"never_update_while_live":true,"launch_at_login":false,)"
            R"("close_to_tray":true,"language":"en","currency":"usd","youtube_privacy":"public",)"
            R"("crash_reports":"ask"})");
  EXPECT_GT(count("SELECT updated_at FROM settings WHERE key = 'engine'"), 0);

  ASSERT_TRUE(save_tts_policy(*db_, bot::TtsPolicy{}));
  const std::string tts = stored("tts");
  EXPECT_EQ(tts.rfind(R"({"enabled":false,"voice":null,"min_amounts":[{"minor":10000,"currency":"INR"},)"
                      R"({"minor":200,"currency":"USD"},{"minor":200,"currency":"EUR"}],"min_platform_value":200,)"
                      R"("max_chars":200,"read_names":true,"hold_for_approval":false,"chat":{)",
                      0),
            0u)
      << tts;

  bot::TtsPolicy policy;
  policy.enabled = true;
  policy.voice = "";
  policy.min_amounts.clear();
  policy.max_chars = 0;
  ASSERT_TRUE(save_tts_policy(*db_, policy));

  alerts::AlertQueue queue;
  queue.paused = true;
  queue.next_at = 99;
  ASSERT_TRUE(save_alert_queue(*db_, queue));

  auto loaded = load_saved_state(*db_);
  ASSERT_TRUE(loaded) << loaded.error().text();
  EXPECT_EQ(loaded->bot.settings, engine);
  EXPECT_EQ(loaded->bot.tts, policy);
  EXPECT_EQ(loaded->alert_queue, queue);
}

}  // namespace
}  // namespace qv::store
