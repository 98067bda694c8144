#include "qv/store/backup.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qv/store/db.hpp"
#include "qv/testkit/temp_dir.hpp"
#include "store_fixture.hpp"

namespace qv::store {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> backup_names(const fs::path& data) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(data / "backups")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class BackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = Db::open_and_migrate(dir_.path());
    ASSERT_TRUE(opened) << opened.error().text();
    db_ = *opened;
    conn_ = std::make_unique<Connection>(open_connection(dir_ / "quorvel.db", false).value());
  }
  testkit::TempDir dir_;
  std::shared_ptr<Db> db_;
  std::unique_ptr<Connection> conn_;
};

TEST_F(BackupTest, WritesACopyWithItsVersionDocument) {
  ASSERT_TRUE(db_->write_transaction([](Connection& c) -> Result<std::uint64_t, StoreError> {
    return c.execute("INSERT INTO counters(name, value) VALUES ('kept', 7)");
  }));
  auto path = db_->backup("manual");
  ASSERT_TRUE(path) << path.error().text();
  EXPECT_EQ(path->parent_path(), dir_ / "backups");
  auto stem = path->stem().string();
  EXPECT_TRUE(path->filename().string().ends_with("-manual.db"));
  EXPECT_EQ(dir_.read("backups/" + stem + ".json"), R"({"version":")" QV_STORE_APP_VERSION R"("})");
  EXPECT_EQ(backup_names(dir_.path()).size(), 2U);  // no work file left
  auto copy = open_connection(*path, false);
  ASSERT_TRUE(copy);
  EXPECT_EQ(test::count(*copy, "SELECT value FROM counters WHERE name = 'kept'"), 7);
}

TEST_F(BackupTest, ReasonKeepsLettersDigitsAndDashesUpToForty) {
  struct Case {
    const char* reason;
    const char* file;
  };
  const Case cases[] = {
      {"daily", "1000-daily.db"},
      {"oh no!", "1001-ohno.db"},
      {"../../etc/passwd", "1002-etcpasswd.db"},
      {"", "1003-.db"},
      {"abcdefghij-abcdefghij-abcdefghij-abcdefghij-abcdefghi", "1004-abcdefghij-abcdefghij-abcdefghij-abcdefg.db"},
  };
  std::int64_t ms = 1000;
  for (const auto& c : cases) {
    auto path = backup_database_at(*conn_, dir_.path(), c.reason, ms++);
    ASSERT_TRUE(path) << path.error().text();
    EXPECT_EQ(path->filename().string(), c.file);
  }
}

TEST_F(BackupTest, SameNameTwiceIsRefusedAndLeavesNoWorkFile) {
  ASSERT_TRUE(backup_database_at(*conn_, dir_.path(), "manual", 5));
  auto again = backup_database_at(*conn_, dir_.path(), "manual", 5);
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error().text(),
            "couldn't back up the database before updating it: a backup named 5-manual.db is already there; try again");
  EXPECT_EQ(backup_names(dir_.path()), (std::vector<std::string>{"5-manual.db", "5-manual.json"}));
}

TEST_F(BackupTest, KeepsSevenDailyAndTenOthers) {
  std::int64_t ms = 100;
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(backup_database_at(*conn_, dir_.path(), "manual", ms++));
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(backup_database_at(*conn_, dir_.path(), "daily", ms++));
  auto names = backup_names(dir_.path());
  auto count_of = [&](std::string_view ending) {
    return std::count_if(names.begin(), names.end(), [&](const std::string& n) { return n.ends_with(ending); });
  };
  EXPECT_EQ(count_of("-daily.db"), 7);
  EXPECT_EQ(count_of("-daily.json"), 7);
  EXPECT_EQ(count_of("-manual.db"), 10);
  EXPECT_EQ(count_of("-manual.json"), 10);
  // The oldest of each went.
  EXPECT_FALSE(fs::exists(dir_ / "backups/112-daily.db"));
  EXPECT_FALSE(fs::exists(dir_ / "backups/100-manual.db"));
  EXPECT_FALSE(fs::exists(dir_ / "backups/101-manual.db"));
  EXPECT_TRUE(fs::exists(dir_ / "backups/113-daily.db"));
}

}  // namespace
}  // namespace qv::store
