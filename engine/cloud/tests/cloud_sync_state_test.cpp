// The sync state row, the engine's cloud flags, the content hash and this PC's document set.
#include <algorithm>
#include <string>
#include <vector>

#include "cloud_fixture.hpp"
#include "qv/engine/cloud/cloud_sync.hpp"
#include "qv/engine/cloud/sync_content.hpp"
#include "qv/json/write.hpp"
#include "qv/log/capture.hpp"
#include "qv/store/alerts/alert_rules.hpp"
#include "qv/store/media/design_writes.hpp"
#include "qv/store/media/overlay_writes.hpp"

namespace qv::engine::test {
namespace {

designs::Design user_theme(std::string id, std::string name) {
  designs::Design d;
  d.schema = 1;
  d.id = std::move(id);
  d.name = std::move(name);
  d.origin.type = designs::OriginType::Scratch;
  d.created_at = 10;
  d.updated_at = 20;
  d.content =
      designs::ThemeContent{{designs::Scene{"brb", "Be right back", 1920, 1080, std::nullopt, {}}}, std::nullopt};
  return d;
}

class CloudSyncStateTest : public CloudTest {
 protected:
  std::shared_ptr<CloudSync> sync_ = std::make_shared<CloudSync>(engine(), clock_, nullptr);
};

TEST_F(CloudSyncStateTest, UnusableRowsGiveTheDefaultState) {
  cloud::SyncState only_enabled;
  only_enabled.enabled = true;
  struct Case {
    const char* stored;  // nullptr: no row
    cloud::SyncState expected;
  };
  const Case cases[] = {
      {nullptr, {}},
      {"{}", {}},
      {R"({"enabled":true})", only_enabled},
      {R"({"enabled":true,"enabled":true})", {}},
      {R"({"since":"5"})", {}},
      {R"({"docs":{"overlay:a":{"version":3}}})", {}},
      {R"({"docs":{"overlay:a":{"hash":""}}})", {}},
      {"not json", {}},
      {"[]", {}},
      {R"({"enabled":true,"later":{"x":[1]}})", only_enabled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "no row");
    if (c.stored) put_setting(cloud::kSyncSettingsKey, c.stored);
    EXPECT_EQ(run(sync_->cloud_sync_state()), c.expected);
  }
}

TEST_F(CloudSyncStateTest, SaveWritesCompactTextAndReadsBack) {
  cloud::SyncState state;
  state.enabled = true;
  state.since = 42;
  state.docs["overlay:b"] = {2, std::string(64, 'b')};
  state.docs["alert_rule:a:b"] = {1, ""};
  state.last_sync_at = 1'700'000'000'000;
  state.notes = {"newest", "older"};
  state.cloud_urls["o1"] = "https://cloud.example/o/1";
  run(sync_->save_cloud_sync_state(state));

  const std::string expected_head =
      R"({"enabled":true,"use_cloud_overlays":false,"since":42,"docs":{"alert_rule:a:b":{"version":1,"hash":""},)"
      R"("overlay:b":{"version":2,"hash":")" +
      std::string(64, 'b') +
      R"("}},"last_sync_at":1700000000000,"last_error":null,"notes":["newest","older"],)"
      R"("cloud_urls":{"o1":"https://cloud.example/o/1"}})";
  EXPECT_EQ(setting(cloud::kSyncSettingsKey), expected_head);
  EXPECT_EQ(run(sync_->cloud_sync_state()), state);
}

TEST_F(CloudSyncStateTest, SaveRefreshesTheFlags) {
  struct Case {
    bool enabled;
    bool use_cloud_overlays;
    bool cloud_overlays;
  };
  for (const Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
    cloud::SyncState state;
    state.enabled = c.enabled;
    state.use_cloud_overlays = c.use_cloud_overlays;
    state.cloud_urls[c.enabled ? "a" : "b"] = "https://x";
    run(sync_->save_cloud_sync_state(state));
    const CloudFlags flags = sync_->flags();
    EXPECT_EQ(flags.sync_on, c.enabled);
    EXPECT_EQ(flags.cloud_overlays, c.cloud_overlays);
    EXPECT_EQ(flags.cloud_urls, state.cloud_urls) << "the old map is replaced, not merged";
  }
}

TEST_F(CloudSyncStateTest, FailedSaveIsLoggedAndStillSetsTheFlags) {
  break_settings_table();
  log::LogCapture logs;
  cloud::SyncState state;
  state.enabled = true;
  state.use_cloud_overlays = true;
  run(sync_->save_cloud_sync_state(state));
  EXPECT_EQ(logs.with_message("couldn't save the cloud sync state").size(), 1u);
  EXPECT_TRUE(sync_->flags().cloud_overlays);
  // Loading after a store failure is quiet and gives the defaults.
  logs.clear();
  EXPECT_EQ(run(sync_->cloud_sync_state()), cloud::SyncState{});
  EXPECT_TRUE(logs.records().empty());
}

TEST(SyncContentHash, BlanksTheMembersThatChangeOnEverySave) {
  struct Case {
    const char* kind;
    json::Value content;
    const char* hash;
  };
  const json::Value sample(json::Object{{"a", json::Value(1)}, {"token", json::Value("t")}, {"updated_at", json::Value(5)}});
  const Case cases[] = {
      // {"a":1,"token":"","updated_at":0}
      {"overlay", sample, "33c54e7458756b7dfc1c1fd888c2bc184a599522bde59975036a643f6e60f598"},
      // the same bytes without token
      {"design", json::Value(json::Object{{"a", json::Value(1)}, {"updated_at", json::Value(9)}}),
       "369a13c2fa12d69caaf3f232fcc82b17ce5e28155676b990d71eb91c0b388504"},
      // other kinds are hashed as they are
      {"settings", sample, "c90ed8083d864ed1ec24bbb377200fd3069a155f644495b5178eec27ad902265"},
      // no object, nothing to blank
      {"overlay", json::Value(json::Array{json::Value(1)}),
       "080a9ed428559ef602668b4c00f114f1a11c3f6b02a435f0bdc154578e4d7f22"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(json::write_compact(c.content));
    EXPECT_EQ(sync_content_hash(c.kind, c.content), c.hash);
  }
}

TEST(SyncDocKey, SplitsAtTheFirstColon) {
  EXPECT_EQ(sync_doc_key("overlay", "a:b"), "overlay:a:b");
  auto split = split_sync_doc_key("overlay:a:b");
  ASSERT_TRUE(split);
  EXPECT_EQ(split->first, "overlay");
  EXPECT_EQ(split->second, "a:b");
  EXPECT_FALSE(split_sync_doc_key("overlay"));
}

TEST_F(CloudSyncStateTest, EmptyStoreGivesOnlyTheSettingsDocument) {
  // The user removed every rule after the defaults were seeded.
  execute("DELETE FROM alert_rules");
  ASSERT_TRUE(store::mark_alert_rules_seeded(*engine().db()));
  engine().write_pipeline_state()->bot.settings.test_alerts = false;
  auto docs = run(sync_->local_sync_docs());
  ASSERT_TRUE(docs) << docs.error().text();
  ASSERT_EQ(docs->size(), 1u);
  const LocalDoc& settings = docs->at("settings:main");
  EXPECT_EQ(settings.kind, "settings");
  EXPECT_EQ(settings.id, "main");
  EXPECT_EQ(json::write_compact(settings.content), R"({"active_alert_design":null,"test_alerts":false})");
}

TEST_F(CloudSyncStateTest, DocumentSetFromARealDataFolder) {
  auto& db = *engine().db();
  designs::Overlay overlay;
  overlay.name = "Stream";
  overlay.width = 1920;
  overlay.height = 1080;
  auto created = store::create_overlay(db, overlay);
  ASSERT_TRUE(created) << created.error().text();
  ASSERT_TRUE(store::insert_design(db, user_theme("mine", "Mine")));
  designs::Design branded_copy = user_theme("branded-mine", "Branded");
  ASSERT_TRUE(store::insert_design(db, branded_copy));
  // A branded design of the user's own still syncs; only built-in ones stay home.
  execute(R"(UPDATE designs SET data = json_set(data, '$.branded', json('true')) WHERE id = 'branded-mine')");
  designs::Design built_in = user_theme("builtin.neon", "Neon");
  built_in.built_in = true;
  built_in.origin.type = designs::OriginType::BuiltIn;
  execute("INSERT INTO designs(id, kind, name, data, created_at, updated_at) VALUES ('builtin.neon', 'theme', "
          "'Neon', '" + built_in.serialize() + "', 1, 1)");
  ASSERT_TRUE(store::set_alert_design(db, std::string("mine")));

  auto docs = run(sync_->local_sync_docs());
  ASSERT_TRUE(docs) << docs.error().text();
  std::vector<std::string> keys;
  for (const auto& [key, doc] : *docs) keys.push_back(key);
  auto rules = store::alert_rules(db);
  ASSERT_TRUE(rules);
  ASSERT_FALSE(rules->empty()) << "the default rules are seeded by the read";
  std::vector<std::string> expected;
  for (const auto& r : *rules) expected.push_back("alert_rule:" + r.id);
  expected.push_back("design:branded-mine");
  expected.push_back("design:mine");
  expected.push_back("overlay:" + created->id);
  expected.push_back("settings:main");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(keys, expected);

  const json::Value& overlay_content = docs->at("overlay:" + created->id).content;
  ASSERT_EQ(created->token.size(), 32u);
  EXPECT_EQ(*overlay_content.find("token"), json::Value(""));
  EXPECT_EQ(*overlay_content.find("updated_at"), json::Value(0));
  EXPECT_EQ(*overlay_content.find("name"), json::Value("Stream"));
  EXPECT_EQ(*docs->at("design:mine").content.find("updated_at"), json::Value(0));
  EXPECT_EQ(*docs->at("design:mine").content.find("name"), json::Value("Mine"));
  EXPECT_EQ(json::write_compact(docs->at("settings:main").content),
            R"({"active_alert_design":"mine","test_alerts":true})");
}

TEST_F(CloudSyncStateTest, StoreFailureFailsTheDocumentSet) {
  execute("DROP TABLE overlays");
  auto docs = run(sync_->local_sync_docs());
  ASSERT_FALSE(docs);
  EXPECT_TRUE(std::holds_alternative<EngineError::Store>(docs.error().kind)) << docs.error().text();
}

TEST_F(CloudSyncStateTest, StartTaskFillsTheFlagsFromTheRow) {
  put_setting(cloud::kSyncSettingsKey, R"({"enabled":true,"use_cloud_overlays":true,"cloud_urls":{"o":"u"}})");
  run(cloud_sync_start_task(sync_)(engine()));
  const CloudFlags flags = sync_->flags();
  EXPECT_TRUE(flags.sync_on);
  EXPECT_TRUE(flags.cloud_overlays);
  EXPECT_EQ(flags.cloud_urls.at("o"), "u");
}

}  // namespace
}  // namespace qv::engine::test
