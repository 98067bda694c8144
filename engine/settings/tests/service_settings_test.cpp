#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qv/engine/settings/service_settings.hpp"
#include "qv/json/read.hpp"
#include "qv/store/testkit/db_fixture.hpp"

namespace qv::engine {
namespace {

using store::test::is_kind;

class ServiceSettingsTest : public store::test::FreshDbTest {
 protected:
  std::string stored(std::string_view key) {
    return text("SELECT value FROM settings WHERE key = '" + std::string(key) + "'");
  }
  std::int64_t rows(std::string_view key) {
    return scalar("SELECT count(*) FROM settings WHERE key = '" + std::string(key) + "'");
  }
  static json::Value parse(std::string_view text) { return *json::read_text<json::Value>(text); }
};

TEST_F(ServiceSettingsTest, EachStateIsWrittenUnderItsKey) {
  CloudBotState bot{.error = parse(R"({"b":[{"z":1,"y":2}],"a":"x"})")};
  struct Case {
    const char* name;
    std::function<Result<void, StoreError>()> save;
    std::string_view key;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"tunnel off", [&] { return save_remote_tunnel(*db_, RemoteTunnelSetting{false}); }, kRemoteTunnelKey,
       R"({"wanted":false})"},
      {"cloud bot before the first push", [&] { return save_cloud_bot_state(*db_, bot); }, kCloudBotKey,
       R"({"enabled":false,"version":0,"pushed_hash":null,"synced_at":null,"counters_seen":0,)"
       R"("error":{"a":"x","b":[{"y":2,"z":1}]}})"},
      {"empty perks", [&] { return save_discord_perks(*db_, cloud::perks::Saved{}); }, kDiscordPerksKey,
       R"({"go_live":false,"queue":[],"ends":[],"live":{},"next_seq":0})"},
      {"setup done", [&] { return mark_setup_done(*db_); }, kSetupDoneKey, "true"},
      {"setup done again", [&] { return mark_setup_done(*db_); }, kSetupDoneKey, "true"},
      {"catalogue floor", [&] { return save_catalog_floor(*db_, CatalogFloor{5, -6}); }, kCatalogFloorKey,
       R"({"signed_at":5,"generated_at":-6})"},
      {"recap, members sorted", [&] { return save_smart_recap(*db_, parse(R"({"z":null,"a":[3,1]})")); },
       kSmartRecapKey, R"({"a":[3,1],"z":null})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = c.save();
    ASSERT_TRUE(r) << r.error().text();
    EXPECT_EQ(c.text, stored(c.key));
    EXPECT_EQ(1, rows(c.key));
  }
}

TEST_F(ServiceSettingsTest, PerksQueuesAreWrittenOldestFirst) {
  cloud::perks::Saved perks;
  perks.queue.push_back({1, parse(R"({"k":1})")});
  perks.queue.push_back({2, parse("2")});
  perks.queue.pop_front();  // the oldest left no longer sits at the start of the storage
  perks.queue.push_back({3, parse("3")});
  ASSERT_TRUE(save_discord_perks(*db_, perks));
  EXPECT_NE(std::string::npos, stored(kDiscordPerksKey).find(R"("queue":[{"seq":2,"event":2},{"seq":3,"event":3}])"))
      << stored(kDiscordPerksKey);
}

TEST_F(ServiceSettingsTest, RemovingTheThemeRecord) {
  ASSERT_TRUE(remove_obs_theme(*db_));  // none stored
  exec(R"(INSERT INTO settings(key, value, updated_at) VALUES ('obs_theme', '{}', 1), ('other', '{}', 1))");
  ASSERT_TRUE(remove_obs_theme(*db_));
  EXPECT_EQ(0, rows("obs_theme"));
  EXPECT_EQ(1, rows("other"));
}

TEST_F(ServiceSettingsTest, FloorAndRecapReads) {
  auto none = load_catalog_floor(*db_);
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->has_value());
  auto no_recap = load_smart_recap(*db_);
  ASSERT_TRUE(no_recap);
  EXPECT_FALSE(no_recap->has_value());

  exec(R"(INSERT INTO settings(key, value, updated_at) VALUES ('store_catalog_floor', '{"signed_at":1}', 1),
                                                            ('smart_recap', 'null '||char(10), 1))");
  auto half = load_catalog_floor(*db_);
  ASSERT_FALSE(half);
  ASSERT_TRUE(is_kind<StoreError::Json>(half.error()));
  EXPECT_NE(std::string::npos, half.error().text().find("generated_at")) << half.error().text();

  auto null_recap = load_smart_recap(*db_);
  ASSERT_TRUE(null_recap) << null_recap.error().text();
  ASSERT_TRUE(null_recap->has_value());
  EXPECT_EQ(json::Kind::Null, (*null_recap)->kind());
}

TEST_F(ServiceSettingsTest, ManualBackupIsNamedForItsReason) {
  auto made = run_manual_backup(*db_);
  ASSERT_TRUE(made) << made.error().text();
  EXPECT_TRUE(std::filesystem::exists(*made));
  EXPECT_NE(std::string::npos, made->filename().string().find("manual")) << *made;
}

}  // namespace
}  // namespace qv::engine
