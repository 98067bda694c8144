#include "qv/store/restore.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qv/store/backup.hpp"
#include "qv/store/db.hpp"
#include "qv/testkit/temp_dir.hpp"
#include "store_fixture.hpp"

namespace qv::store {
namespace {

namespace fs = std::filesystem;

TEST(BackupReasonLabel, MapsReasonsToTheSevenLabels) {
  struct Case {
    const char* reason;
    const char* label;
  };
  const Case cases[] = {
      {"daily", "daily"},           {"manual", "manual"},
      {"replaced", "restore"},      {"before-update", "update"},
      {"before-import", "import"},  {"before-streamlabs-import", "import"},
      {"import", "import"},         {"before-v15", "migration"},
      {"before-v", "other"},        {"before-v1x", "other"},
      {"", "other"},                {"Daily", "other"},
      {"ohno", "other"},
  };
  for (const auto& c : cases) EXPECT_EQ(backup_reason_label(c.reason), c.label) << c.reason;
}

TEST(ListBackups, ReadsNamesSizesAndVersions) {
  testkit::TempDir dir;
  EXPECT_TRUE(list_backups(dir.path()).value().empty());  // no folder yet
  dir.write("backups/200-daily.db", "12345");
  dir.write("backups/200-daily.json", R"({"version":"4.1.0","extra":1})");
  dir.write("backups/300-before-v15.db", "x");
  dir.write("backups/300-before-v15.json", R"({"version":4})");
  dir.write("backups/100-manual.db", "x");
  dir.write("backups/100-manual.json", "");
  dir.write("backups/plain.db", "x");
  dir.write("backups/400-manual.db.partial", "x");
  dir.write("backups/notes.txt", "x");
  auto list = list_backups(dir.path());
  ASSERT_TRUE(list) << list.error().text();
  const std::vector<BackupInfo> expected = {
      {"300-before-v15", 1, 300, "migration", std::nullopt},
      {"200-daily", 5, 200, "daily", "4.1.0"},
      {"100-manual", 1, 100, "manual", std::nullopt},
      {"plain", 1, 0, "other", std::nullopt},
  };
  EXPECT_EQ(*list, expected);
  EXPECT_EQ(json::write_text((*list)[1]),
            R"({"id":"200-daily","bytes":5,"created_at":200,"reason":"daily","version":"4.1.0"})");
}

TEST(StageRestore, OnlyAListedIdIsStagedAndTheLastOneWins) {
  testkit::TempDir dir;
  dir.write("backups/1-manual.db", "x");
  dir.write("backups/2-manual.db", "x");
  auto missing = stage_restore(dir.path(), "9-manual");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().text(), "backup not found");
  EXPECT_FALSE(fs::exists(dir / "restore-on-start"));
  for (const char* traversal : {"../quorvel", "1-manual.db", ""}) EXPECT_FALSE(stage_restore(dir.path(), traversal));

  ASSERT_TRUE(stage_restore(dir.path(), "1-manual"));
  ASSERT_TRUE(stage_restore(dir.path(), "2-manual"));
  EXPECT_EQ(dir.read("restore-on-start"), "2-manual");
}

TEST(RestoreOnStart, WithoutAUsableMarkerNothingHappens) {
  testkit::TempDir dir;
  EXPECT_EQ(restore_on_start(dir.path()).value(), std::nullopt);
  EXPECT_TRUE(fs::is_empty(dir.path()));

  dir.write("restore-on-start", "5-gone");
  EXPECT_EQ(restore_on_start(dir.path()).value(), std::nullopt);
  EXPECT_FALSE(fs::exists(dir / "restore-on-start"));
}

TEST(RestoreOnStart, SwapsTheBackupInAndKeepsTheReplacedDatabase) {
  testkit::TempDir dir;
  auto set_counter = [](Db& db, std::int64_t v) {
    return db.write_transaction([&](Connection& c) -> Result<std::uint64_t, StoreError> {
      return c.execute("INSERT INTO counters(name, value) VALUES ('c', ?1) ON CONFLICT(name) DO UPDATE SET value = ?1", {v});
    });
  };
  std::string id;
  {
    auto db = Db::open_and_migrate(dir.path()).value();
    ASSERT_TRUE(set_counter(*db, 1));
    auto backup = db->backup("manual");
    ASSERT_TRUE(backup) << backup.error().text();
    id = backup->stem().string();
    ASSERT_TRUE(set_counter(*db, 2));
    ASSERT_TRUE(stage_restore(dir.path(), id));
    dir.write("restore-on-start", id + "\n");
  }
  auto restored = restore_on_start(dir.path());
  ASSERT_TRUE(restored) << restored.error().text();
  EXPECT_EQ(*restored, std::optional<std::string>(id));
  EXPECT_FALSE(fs::exists(dir / "restore-on-start"));
  EXPECT_FALSE(fs::exists(dir / "quorvel.db-wal"));
  EXPECT_FALSE(fs::exists(dir / "quorvel.db-shm"));
  EXPECT_FALSE(fs::exists(dir / "quorvel.db.restoring"));

  auto list = list_backups(dir.path()).value();
  ASSERT_EQ(list.size(), 2U);
  auto replaced = std::find_if(list.begin(), list.end(), [](const BackupInfo& b) { return b.reason == "restore"; });
  ASSERT_NE(replaced, list.end());
  {
    auto old = open_connection(dir / "backups" / (replaced->id + ".db"), false);
    EXPECT_EQ(test::count(*old, "SELECT value FROM counters"), 2);
  }
  auto db = Db::open_and_migrate(dir.path());
  ASSERT_TRUE(db) << db.error().text();
  EXPECT_EQ((*db)->read_connection([](Connection& c) { return test::count(c, "SELECT value FROM counters"); }), 1);
}

}  // namespace
}  // namespace qv::store
