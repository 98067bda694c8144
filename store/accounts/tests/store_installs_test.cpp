#include "qv/store/accounts/store_installs.hpp"

#include <gtest/gtest.h>

#include <string>

#include "accounts_fixture.hpp"

namespace qv::store {
namespace {

StoreInstallRecord install(const std::string& id, std::int64_t at) {
  StoreInstallRecord s;
  s.item_id = id;
  s.kind = "overlay";
  s.format = "quordesign";
  s.title = "Title " + id;
  s.version = "1.0.0";
  s.creator_id = "c1";
  s.creator_name = "Maker";
  s.package_sha256 = std::string(64, 'a');
  s.design_ids = {"d1"};
  s.installed_at = at;
  s.updated_at = at;
  return s;
}

StoreUndoEntry entry(const std::string& token, const std::string& item = "item") {
  StoreUndoEntry e;
  e.token = token;
  e.action = "install";
  e.item_id = item;
  e.item_title = "Title";
  e.snapshot.created_design_ids = {"d1"};
  e.snapshot.cleared_active_alert = "old-alert";
  e.created_at = 5;
  return e;
}

class StoreInstallsTest : public test::DbTest {};

TEST_F(StoreInstallsTest, SavingAgainKeepsTheFirstInstallTime) {
  auto first = save_store_install(*db_, install("a", 100));
  ASSERT_TRUE(first) << first.error().text();
  auto second = install("a", 999);
  second.updated_at = 200;
  second.design_ids = {"d2", "d3"};
  second.plugin_id = "plug";
  second.displaced = {community::DisplacedDefault{"follow-default", {}}};
  auto saved = save_store_install_with_undo(*db_, second, entry("t1", "a"));
  ASSERT_TRUE(saved) << saved.error().text();
  auto expected = second;
  expected.installed_at = 100;
  EXPECT_EQ(saved->first, expected);
  EXPECT_EQ(saved->second.token, "t1");
  EXPECT_EQ(store_install(*db_, "a").value(), expected);
  EXPECT_EQ(store_install(*db_, "b").value(), std::nullopt);

  ASSERT_TRUE(save_store_install(*db_, install("c", 200)));
  ASSERT_TRUE(save_store_install(*db_, install("b", 200)));
  ASSERT_TRUE(save_store_install(*db_, install("z", 10)));
  auto list = store_installs(*db_);
  ASSERT_TRUE(list) << list.error().text();
  std::string order;
  for (const auto& s : *list) order += s.item_id;
  EXPECT_EQ(order, "abcz");

  // A damaged JSON column fails the whole list as a database error.
  exec("UPDATE store_installs SET rule_ids = '[1' WHERE item_id = 'z'");
  auto damaged = store_installs(*db_);
  ASSERT_FALSE(damaged);
  ASSERT_TRUE(std::holds_alternative<StoreError::Sql>(damaged.error().kind));
  EXPECT_NE(std::get<StoreError::Sql>(damaged.error().kind).message.find("index: 9"), std::string::npos);
}

TEST_F(StoreInstallsTest, RemovingWhatIsNotInstalled) {
  const StoreError missing = StoreError::NotFound{"installed store item"};
  EXPECT_EQ(remove_store_install(*db_, "nope").error(), missing);
  EXPECT_EQ(remove_store_install_with_undo(*db_, "nope", entry("t1")).error(), missing);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM store_undo"), 0);

  ASSERT_TRUE(save_store_install(*db_, install("a", 1)));
  auto removed = remove_store_install_with_undo(*db_, "a", entry("t2", "a"));
  ASSERT_TRUE(removed) << removed.error().text();
  EXPECT_EQ(removed->token, "t2");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM store_installs"), 0);
  EXPECT_EQ(store_undo_entry(*db_, std::nullopt).value(), entry("t2", "a"));
  ASSERT_TRUE(save_store_install(*db_, install("a", 1)));
  EXPECT_TRUE(remove_store_install(*db_, "a"));
}

TEST_F(StoreInstallsTest, SnapshotsKeepTheNewest20ByInsertion) {
  EXPECT_EQ(latest_store_undo(*db_).value(), std::nullopt);
  EXPECT_EQ(store_undo_entry(*db_, std::nullopt).error(), StoreError(StoreError::NotFound{"undo action"}));
  auto write = [&](const StoreUndoEntry& e) {
    return db_->write_transaction([&](Connection& c) { return write_store_undo(c, e); });
  };
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(write(entry("t" + std::to_string(i))));
  // Rewriting a token keeps its place and deletes nothing.
  auto again = entry("t0");
  again.action = "update";
  again.created_at = 999;
  ASSERT_TRUE(write(again));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM store_undo"), 20);
  EXPECT_EQ(store_undo_entry(*db_, std::string("t0")).value(), again);
  EXPECT_EQ(latest_store_undo(*db_).value()->token, "t19");

  ASSERT_TRUE(write(entry("t20")));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM store_undo"), 20);
  EXPECT_EQ(store_undo_entry(*db_, std::string("t0")).error(), StoreError(StoreError::NotFound{"undo action"}));
  EXPECT_EQ(latest_store_undo(*db_).value()->token, "t20");

  ASSERT_TRUE(delete_store_undo(*db_, "t20"));
  ASSERT_TRUE(delete_store_undo(*db_, "never"));
  EXPECT_EQ(latest_store_undo(*db_).value()->token, "t19");
}

TEST_F(StoreInstallsTest, StoredSnapshotDocuments) {
  struct Case {
    const char* json;
    std::optional<std::string> error;  // the conflict text, when the document is refused
  };
  const Case cases[] = {
      {R"( {"prev_designs":[],"created_design_ids":["x"],"extra":1} )", std::nullopt},
      {R"({"created_design_ids":[]})", "corrupt undo snapshot: missing field `prev_designs` at line 1 column 25"},
      {R"({"prev_designs":[]})", "corrupt undo snapshot: missing field `created_design_ids` at line 1 column 19"},
      {R"({"prev_designs":[],"created_design_ids":[],"prev_designs":[]})",
       "corrupt undo snapshot: duplicate field `prev_designs` at line 1 column 57"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    exec("DELETE FROM store_undo");
    ASSERT_TRUE(db_->write_transaction([&](Connection& conn) {
      return conn.execute("INSERT INTO store_undo VALUES ('t', 'install', 'i', 'T', ?1, 1)", {c.json});
    }));
    auto read = store_undo_entry(*db_, std::string("t"));
    if (!c.error) {
      ASSERT_TRUE(read) << read.error().text();
      community::StoreUndoSnapshot expected;
      expected.created_design_ids = {"x"};
      EXPECT_EQ(read->snapshot, expected);
    } else {
      ASSERT_FALSE(read);
      EXPECT_EQ(read.error(), StoreError(StoreError::Conflict{*c.error})) << read.error().text();
      EXPECT_EQ(text("SELECT snapshot_json FROM store_undo"), c.json);
    }
  }
}

}  // namespace
}  // namespace qv::store
