#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "qv/log/capture.hpp"
#include "qv/store/db.hpp"
#include "qv/testkit/temp_dir.hpp"
#include "store_fixture.hpp"

namespace qv::store {
namespace {

namespace fs = std::filesystem;
using test::count;
using test::make_db_at;
using test::schema_of;
using test::user_version_of;

std::vector<std::string> migrated_versions(const log::LogCapture& capture) {
  std::vector<std::string> out;
  for (const auto& r : capture.with_message("database migrated")) out.push_back(r.field("version").value_or("?"));
  return out;
}

std::vector<std::string> versions(std::int64_t from, std::int64_t to) {
  std::vector<std::string> out;
  for (auto v = from; v <= to; ++v) out.push_back(std::to_string(v));
  return out;
}

std::vector<std::string> backups_in(const fs::path& folder) {
  std::vector<std::string> names;
  if (!fs::exists(folder / "backups")) return names;
  for (const auto& e : fs::directory_iterator(folder / "backups")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> fresh_schema() {
  testkit::TempDir dir;
  auto db = Db::open_and_migrate(dir.path());
  if (!db) return {};
  return (*db)->read_connection([](Connection& c) { return schema_of(c); });
}

TEST(OpenAndMigrate, FreshFolderRunsEveryScriptAndHasExactlyTheSchema) {
  testkit::TempDir dir;
  log::LogCapture capture;
  auto db = Db::open_and_migrate(dir / "new/data");
  ASSERT_TRUE(db) << db.error().text();
  EXPECT_EQ(migrated_versions(capture), versions(1, 15));
  EXPECT_TRUE(backups_in(dir / "new/data").empty());

  std::set<std::string> names;
  (*db)->read_connection([&](Connection& c) {
    EXPECT_EQ(test::user_version(c), 15);
    auto rows = c.query_rows("SELECT type || ':' || name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    for (const auto& r : rows.value()) names.insert(r.text(0).value());
  });
  const std::set<std::string> expected = {
      "table:settings", "table:accounts", "table:overlays", "table:alert_rules", "table:media", "table:events",
      "table:alert_queue", "table:goals", "table:goal_contributions", "table:commands", "table:timers",
      "table:counters", "table:quotes", "table:viewers", "table:viewer_identities", "table:tts_pending",
      "table:loyalty_balances", "table:loyalty_awards", "table:giveaway_spend", "table:pending_points",
      "table:imported_tips", "table:designs", "table:markers", "table:watch_time", "table:autoreplies",
      "table:api_keys", "table:api_key_audit", "table:store_installs", "table:store_undo", "table:channel_totals",
      "index:events_source", "index:events_kind_seq", "index:events_actor", "index:events_hidden_kind_seq",
      "index:events_held", "index:loyalty_top", "index:viewer_identities_login", "index:designs_by_kind",
      "index:markers_by_time", "index:autoreplies_by_position", "index:events_origin_hidden_kind_at",
      "index:idx_api_keys_created", "index:idx_api_key_audit_at", "index:store_undo_created_at",
  };
  EXPECT_EQ(names, expected);
}

TEST(OpenAndMigrate, EveryOlderVersionIsBackedUpThenBroughtToTheSameSchema) {
  const auto fresh = fresh_schema();
  ASSERT_FALSE(fresh.empty());
  for (std::int64_t from = 0; from <= 15; ++from) {
    SCOPED_TRACE("from version " + std::to_string(from));
    testkit::TempDir dir;
    make_db_at(dir.path(), from);
    if (from >= 1) {
      auto conn = open_connection(dir / "quorvel.db", false);
      ASSERT_TRUE(conn->execute("INSERT INTO settings(key, value, updated_at) VALUES (?1, ?2, ?3)", {"k", "{}", 5}));
    }
    log::LogCapture capture;
    auto db = Db::open_and_migrate(dir.path());
    ASSERT_TRUE(db) << db.error().text();
    EXPECT_EQ(migrated_versions(capture), versions(from + 1, 15));

    auto backups = backups_in(dir.path());
    if (from == 0 || from == 15) {
      EXPECT_TRUE(backups.empty());
    } else {
      // The copy is of the database as it was, labelled with the version it goes to.
      ASSERT_EQ(backups.size(), 2U);
      EXPECT_TRUE(backups[0].ends_with("-before-v15.db"));
      EXPECT_TRUE(backups[1].ends_with("-before-v15.json"));
      EXPECT_EQ(user_version_of(dir / "backups" / backups[0]), from);
    }
    (*db)->read_connection([&](Connection& c) {
      EXPECT_EQ(schema_of(c), fresh);
      if (from >= 1) {
        EXPECT_EQ(count(c, "SELECT COUNT(*) FROM settings WHERE key = 'k'"), 1);
      }
    });
  }
}

TEST(OpenAndMigrate, ScriptSevenBackFillsLastMessageOnlyForChatters) {
  testkit::TempDir dir;
  make_db_at(dir.path(), 6);
  {
    auto c = open_connection(dir / "quorvel.db", false);
    ASSERT_TRUE(c->execute_batch(R"sql(
      INSERT INTO viewers(id) VALUES (1);
      INSERT INTO viewer_identities(platform, user_id, viewer_id, login, display_name, first_seen, last_seen, messages)
        VALUES ('twitch', 'a', 1, 'a', 'A', 10, 500, 3), ('kick', 'b', 1, 'b', 'B', 10, 700, 0);
    )sql"));
  }
  auto db = Db::open_and_migrate(dir.path());
  ASSERT_TRUE(db) << db.error().text();
  (*db)->read_connection([](Connection& c) {
    auto rows = c.query_rows("SELECT user_id, last_message_at FROM viewer_identities ORDER BY user_id").value();
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].opt_int64(1).value(), std::optional<std::int64_t>(500));
    EXPECT_EQ(rows[1].opt_int64(1).value(), std::nullopt);
  });
}

TEST(OpenAndMigrate, NewerDatabaseIsRefusedAndLeftUntouched) {
  testkit::TempDir dir;
  make_db_at(dir.path(), 15);
  {
    auto c = open_connection(dir / "quorvel.db", false);
    ASSERT_TRUE(c->execute_batch("PRAGMA user_version = 16"));
  }
  auto db = Db::open_and_migrate(dir.path());
  ASSERT_FALSE(db);
  EXPECT_EQ(db.error(), StoreError(StoreError::TooNew{16, 15}));
  EXPECT_EQ(db.error().text(), "the database is newer (version 16) than this app (version 15); update Quorvel");
  EXPECT_EQ(user_version_of(dir / "quorvel.db"), 16);
  EXPECT_TRUE(backups_in(dir.path()).empty());
}

TEST(OpenAndMigrate, ScriptFailingHalfWayKeepsThePreviousVersion) {
  testkit::TempDir dir;
  make_db_at(dir.path(), 8);
  {
    // Script 9 creates the designs table, then an index whose name is taken here.
    auto c = open_connection(dir / "quorvel.db", false);
    ASSERT_TRUE(c->execute_batch("CREATE INDEX designs_by_kind ON settings(updated_at)"));
  }
  log::LogCapture capture;
  auto db = Db::open_and_migrate(dir.path());
  ASSERT_FALSE(db);
  EXPECT_TRUE(std::holds_alternative<StoreError::Sql>(db.error().kind)) << db.error().text();
  EXPECT_TRUE(db.error().text().starts_with("database error: ")) << db.error().text();
  EXPECT_TRUE(migrated_versions(capture).empty());
  auto c = open_connection(dir / "quorvel.db", false);
  EXPECT_EQ(test::user_version(*c), 8);
  EXPECT_EQ(count(*c, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'designs'"), 0);
}

TEST(OpenAndMigrate, DamagedFileFailsTheCheckOnTheWriter) {
  testkit::TempDir dir;
  {
    auto db = Db::open_and_migrate(dir.path());
    ASSERT_TRUE(db);
    ASSERT_TRUE((*db)->write_transaction([](Connection& c) -> Result<void, StoreError> {
      for (int i = 0; i < 2000; ++i) {
        QV_TRY(c.execute("INSERT INTO quotes(text, added_by, at) VALUES (?1, 'x', ?2)", {std::string(100, 'q'), i}));
      }
      return {};
    }));
  }  // closing the last connection folds the log into the file
  auto page_size = 4096;
  {
    // Scribble over the middle of the file, leaving the header and schema page alone.
    std::FILE* f = std::fopen((dir / "quorvel.db").c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::string junk(static_cast<std::size_t>(page_size) * 8, '\x5a');
    std::fseek(f, page_size * 20, SEEK_SET);
    std::fwrite(junk.data(), 1, junk.size(), f);
    std::fclose(f);
  }
  auto db = Db::open_and_migrate(dir.path());
  ASSERT_FALSE(db);
  const auto* damaged = std::get_if<StoreError::Damaged>(&db.error().kind);
  ASSERT_NE(damaged, nullptr) << db.error().text();
  EXPECT_EQ(damaged->label, "database file");
  EXPECT_NE(damaged->detail, "ok");
  EXPECT_FALSE(damaged->detail.empty());
  EXPECT_EQ(db.error().text(), "stored data is damaged (database file): " + damaged->detail);
}

TEST(OpenAndMigrate, FolderThatCannotBeMadeIsAFileError) {
  testkit::TempDir dir;
  dir.write("taken", "a file, not a folder");
  auto db = Db::open_and_migrate(dir / "taken/data");
  ASSERT_FALSE(db);
  EXPECT_TRUE(std::holds_alternative<StoreError::File>(db.error().kind)) << db.error().text();
}

// The constraints the scripts declare, checked on a fresh database.
TEST(Schema, ConstraintsRefuseWhatTheyShould) {
  testkit::TempDir dir;
  auto db = Db::open_and_migrate(dir.path());
  ASSERT_TRUE(db);
  const char* setup = R"sql(
    INSERT INTO viewers(id) VALUES (1);
    INSERT INTO goals(id, goal) VALUES ('g', '{}');
    INSERT INTO events(id, platform, source_id, kind, origin, occurred_at, received_at, data)
      VALUES ('e1', 'twitch', 's1', 'follow', 'live', 1, 1, '{}'), ('e2', 'twitch', NULL, 'follow', 'live', 1, 1, '{}');
  )sql";
  struct Case {
    const char* sql;
    bool ok;
  };
  const Case cases[] = {
      {"INSERT INTO alert_queue(id, state) VALUES (1, '{}')", true},
      {"INSERT INTO alert_queue(id, state) VALUES (2, '{}')", false},
      {"INSERT INTO loyalty_balances(viewer_id, points, updated_at) VALUES (1, -1, 0)", false},
      {"INSERT INTO loyalty_balances(viewer_id, points, updated_at) VALUES (1, 0, 0)", true},
      {"INSERT INTO loyalty_balances(viewer_id, points, updated_at) VALUES (99, 1, 0)", false},  // no such viewer
      {"INSERT INTO giveaway_spend(giveaway_id, viewer_id, amount, at) VALUES ('x', 1, 0, 0)", false},
      {"INSERT INTO pending_points(platform, login, points, source, updated_at) VALUES ('twitch', 'a', 0, 's', 0)", false},
      {"INSERT INTO imported_tips(source, source_id, occurred_at, name, amount_minor, currency, provider, imported_at) "
       "VALUES ('s', '1', 0, 'n', -1, 'USD', 'p', 0)", false},
      {"INSERT INTO designs(id, kind, name, data, created_at, updated_at) VALUES ('d', 'other', 'n', '{}', 0, 0)", false},
      {"INSERT INTO designs(id, kind, name, data, created_at, updated_at) VALUES ('d', 'widget', 'n', '{}', 0, 0)", true},
      {"INSERT INTO events(id, platform, source_id, kind, origin, occurred_at, received_at, data) "
       "VALUES ('e3', 'twitch', 's1', 'follow', 'live', 1, 1, '{}')", false},
      {"INSERT INTO events(id, platform, source_id, kind, origin, occurred_at, received_at, data) "
       "VALUES ('e4', 'kick', 's1', 'follow', 'live', 1, 1, '{}')", true},
      {"INSERT INTO events(id, platform, source_id, kind, origin, occurred_at, received_at, data) "
       "VALUES ('e5', 'twitch', NULL, 'follow', 'live', 1, 1, '{}')", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    auto r = (*db)->write_transaction([&](Connection& conn) -> Result<std::uint64_t, StoreError> {
      QV_TRY(conn.execute_batch(setup));
      QV_TRY(conn.execute(c.sql));
      // Undo, so every case starts from the same rows.
      return fail(StoreError::Conflict{"undo"});
    });
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().text() == "undo", c.ok) << r.error().text();
  }
}

TEST(Schema, CascadesAndCaseInsensitiveLogins) {
  testkit::TempDir dir;
  auto db = Db::open_and_migrate(dir.path());
  ASSERT_TRUE(db);
  auto r = (*db)->write_transaction([](Connection& c) -> Result<void, StoreError> {
    return c.execute_batch(R"sql(
      INSERT INTO viewers(id) VALUES (1);
      INSERT INTO viewer_identities(platform, user_id, viewer_id, login, display_name, first_seen, last_seen)
        VALUES ('twitch', 'a', 1, 'a', 'A', 0, 0);
      INSERT INTO loyalty_balances(viewer_id, points, updated_at) VALUES (1, 5, 0);
      INSERT INTO giveaway_spend(giveaway_id, viewer_id, amount, at) VALUES ('g', 1, 5, 0);
      INSERT INTO goals(id, goal) VALUES ('goal', '{}');
      INSERT INTO goal_contributions(goal_id, platform, source_id, amount) VALUES ('goal', 'twitch', 's', 1);
      DELETE FROM viewers WHERE id = 1;
      DELETE FROM goals WHERE id = 'goal';
      INSERT INTO pending_points(platform, login, points, source, updated_at) VALUES ('twitch', 'Alice', 5, 's', 0)
        ON CONFLICT(platform, login) DO UPDATE SET points = points + excluded.points;
      INSERT INTO pending_points(platform, login, points, source, updated_at) VALUES ('twitch', 'aLICE', 7, 's', 0)
        ON CONFLICT(platform, login) DO UPDATE SET points = points + excluded.points;
    )sql");
  });
  ASSERT_TRUE(r) << r.error().text();
  (*db)->read_connection([](Connection& c) {
    for (const char* table : {"viewer_identities", "loyalty_balances", "giveaway_spend", "goal_contributions"}) {
      EXPECT_EQ(count(c, std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
    }
    EXPECT_EQ(count(c, "SELECT COUNT(*) FROM pending_points"), 1);
    EXPECT_EQ(count(c, "SELECT points FROM pending_points"), 12);
  });
}

}  // namespace
}  // namespace qv::store
