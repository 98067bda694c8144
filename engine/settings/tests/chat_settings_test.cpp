#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qv/engine/settings/chat_settings.hpp"
#include "qv/store/testkit/db_fixture.hpp"

namespace qv::engine {
namespace {

using ChatSettingsTest = store::test::FreshDbTest;

TEST_F(ChatSettingsTest, EachRecordIsWrittenUnderItsKey) {
  bot::PanicConfig panic;
  panic.hotkey = "";
  bot::FilterConfig filter;
  filter.words.list = {"a\"b", "c\\d", "e\tf", "слово"};
  filter.words.action = bot::FilterAction::Hold;
  filter.links.allow_domains.clear();
  filter.links.action = bot::FilterAction::Ban;
  filter.caps.max_percent = 255;
  filter.caps.action = bot::FilterAction::Timeout;
  bot::FilterConfig empty_words;
  bot::LoyaltyConfig loyalty;
  loyalty.name = "";

  struct Case {
    const char* name;
    std::function<Result<void, StoreError>()> save;
    std::string_view key;
    std::vector<std::string> contains;  // the whole text when it starts with '='
  };
  const std::vector<Case> cases = {
      {"panic, empty hotkey", [&] { return save_panic_config(*db_, panic); }, kPanicKey,
       {R"(={"followers_only":true,"followers_only_minutes":10,"emote_only":false,"slow_mode_seconds":10,)"
        R"("hold_new_accounts":true,"pause_alerts":true,"pause_tts":true,"hotkey":"","subscribers_only":false})"}},
      {"filter, escaped words and every action", [&] { return save_filter_config(*db_, filter); }, kFilterKey,
       {R"({"words":{"enabled":true,"list":["a\"b","c\\d","e\tf","слово"],"lookalikes":true,"action":"hold"},)",
        R"("links":{"enabled":true,"allow_roles":15,"allow_domains":[],"action":"ban","hold_first_time":true},)",
        R"("caps":{"enabled":true,"min_length":15,"max_percent":255,"action":"timeout"},)",
        R"("emotes":{"enabled":false,"max":15,"action":"delete"},)",
        R"("timeout_seconds":600,"exempt_roles":3,"max_length":500})"}},
      {"filter defaults", [&] { return save_filter_config(*db_, empty_words); }, kFilterKey,
       {R"("list":[])", R"("allow_domains":["clips.twitch.tv","youtube.com","youtu.be"])",
        R"("solicitation":{"enabled":true,"action":"delete"})"}},
      {"loyalty, empty name", [&] { return save_loyalty_config(*db_, loyalty); }, kLoyaltyKey,
       {R"(={"enabled":true,"name":"","per_interval":10,"interval_min":5,"follow_bonus":50,"sub_bonus":250,)"
        R"("tip_bonus":100,"raid_bonus":100})"}},
      {"welcome", [&] { return save_welcome_config(*db_, bot::WelcomeConfig{}); }, kWelcomeKey,
       {R"(={"enabled":false,"template":"Welcome to the stream, {user}! Glad you're here.",)"
        R"("returning_badge":true,"returning_days":30})"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = c.save();
    ASSERT_TRUE(r) << r.error().text();
    const std::string got = text("SELECT value FROM settings WHERE key = '" + std::string(c.key) + "'");
    for (const std::string& want : c.contains) {
      if (want.starts_with('=')) {
        EXPECT_EQ(want.substr(1), got);
      } else {
        EXPECT_NE(std::string::npos, got.find(want)) << want << "\n" << got;
      }
    }
  }
}

}  // namespace
}  // namespace qv::engine
