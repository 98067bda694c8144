#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qv/json/write.hpp"
#include "qv/store/durable_file.hpp"
#include "qv/store/save_queue.hpp"
#include "qv/store/settings_rows.hpp"
#include "qv/store/state/cloud_backup_state_file.hpp"
#include "qv/store/state/creator_links_row.hpp"
#include "qv/store/state/studio_settings_file.hpp"
#include "qv/testkit/temp_dir.hpp"

namespace qv::store {
namespace {

TEST(CreatorLinksRowTest, MissingRowIsEmptyAndSavedLinksComeBackWithTheirExtraKeys) {
  testkit::TempDir dir;
  auto db = Db::open_and_migrate(dir.path()).value();
  EXPECT_EQ(load_creator_links(*db).value(), settings::CreatorLinks{});

  settings::CreatorLinks links;
  links.twitch = "  MixedCase  ";  // stored as given
  links.custom = {{"Shop", "shop.example"}};
  links.extra.insert_or_assign("later", json::Value(true));
  ASSERT_TRUE(save_creator_links(*db, links));
  EXPECT_EQ(read_setting(*db, "creator_links").value(), links.serialize());
  EXPECT_EQ(load_creator_links(*db).value(), links);

  struct Case {
    std::string text;
    bool loads;
  } cases[] = {
      {" {\"twitch\":\"a\"}\n", true},
      {"{\"twitch\":\"a\"} x", false},
      {"", false},
      {"{\"twitch\":1}", false},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(write_setting_json(*db, "creator_links", c.text));
    auto loaded = load_creator_links(*db);
    EXPECT_EQ(loaded.has_value(), c.loads) << c.text;
    if (!loaded) {
      EXPECT_TRUE(std::holds_alternative<StoreError::Json>(loaded.error().kind)) << loaded.error().text();
    }
  }
}

TEST(StudioSettingsFileTest, FallsBackToTheBakCopyThenToTheDefaults) {
  testkit::TempDir dir;
  const auto path = dir.path() / "studio" / "profiles" / "untitled.json";
  const settings::StudioSettings defaults;

  settings::StudioSettings saved;
  saved.video_kbps = 4500;
  settings::StudioSettings older;
  older.video_kbps = 3000;
  const std::string saved_text = json::write_pretty(saved.to_json());
  const std::string older_text = json::write_pretty(older.to_json());

  struct Case {
    const char* name;
    const char* main;  // null: no file
    const char* bak;
    std::uint32_t video_kbps;
  } cases[] = {
      {"no files", nullptr, nullptr, defaults.video_kbps},
      {"good file", saved_text.c_str(), older_text.c_str(), 4500},
      {"truncated file, good copy", "{\"video_kbps\":", older_text.c_str(), 3000},
      {"empty file, good copy", "", older_text.c_str(), 3000},
      {"wrong type, bad copy", "{\"video_kbps\":\"fast\"}", "[", defaults.video_kbps},
      {"no file, good copy", nullptr, older_text.c_str(), 3000},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(dir.path() / "studio");
    if (c.main) dir.write("studio/profiles/untitled.json", c.main);
    if (c.bak) dir.write("studio/profiles/untitled.json.bak", c.bak);
    EXPECT_EQ(load_studio_settings(path).video_kbps, c.video_kbps) << c.name;
  }
}

TEST(StudioSettingsFileTest, SavesIndentedSortedTextAndKeepsTheOldAsBak) {
  testkit::TempDir dir;
  const auto path = dir.path() / "studio" / "profiles" / "p.json";
  std::filesystem::create_directories(path.parent_path());

  settings::StudioSettings first;
  first.video_kbps = 2500;
  save_studio_json(path, first.to_json());
  durable::queue::wait_idle(path);
  settings::StudioSettings second;
  second.video_kbps = 7000;
  save_studio_json(path, second.to_json());
  durable::queue::wait_idle(path);

  const std::string text = dir.read("studio/profiles/p.json");
  EXPECT_EQ(text, json::write_pretty(second.to_json()));
  EXPECT_EQ(text.rfind("{\n  \"", 0), 0u) << text.substr(0, 40);
  EXPECT_EQ(load_studio_settings(path).video_kbps, 7000u);
  EXPECT_EQ(load_studio_settings(bak_path(path)).video_kbps, 2500u);
}

}  // namespace
}  // namespace qv::store

namespace qv::store {
namespace {

TEST(CloudBackupStateFileTest, SavesPrettyTextAndReadsBackWithTheBakFallback) {
  testkit::TempDir dir;
  // Nothing saved yet: the default record, automatic backups on.
  const cloud::backup::Saved fresh = load_cloud_backup_state(dir.path());
  EXPECT_EQ(fresh, cloud::backup::Saved{});
  EXPECT_TRUE(fresh.auto_backup);

  cloud::backup::Saved first;
  first.last_hash = "h1";
  ASSERT_TRUE(save_cloud_backup_state(dir.path(), first));
  cloud::backup::Saved second;
  second.auto_backup = false;
  second.upload = cloud::backup::Pending{.id = "u", .part_size = 8, .bytes = 16, .sha256 = "ab", .reason = "manual",
                                         .content_hash = "c", .parts_done = {1}};
  ASSERT_TRUE(save_cloud_backup_state(dir.path(), second));

  const std::string text = dir.read("cloud-backup/state.json");
  EXPECT_EQ(text, cloud::backup::write_state(second));
  EXPECT_EQ(text.rfind("{\n  \"saved_key\": null,\n", 0), 0u) << text;
  EXPECT_EQ(load_cloud_backup_state(dir.path()), second);

  // A damaged file falls back to the copy of the previous save.
  dir.write("cloud-backup/state.json", "{\"auto\": fa");
  EXPECT_EQ(load_cloud_backup_state(dir.path()), first);
  // Both damaged: the default record.
  dir.write("cloud-backup/state.json.bak", "{\"auto\": null}");
  EXPECT_EQ(load_cloud_backup_state(dir.path()), cloud::backup::Saved{});
}

}  // namespace
}  // namespace qv::store
