#include "qv/store/db.hpp"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

#include "qv/log/capture.hpp"
#include "qv/testkit/temp_dir.hpp"
#include "store_fixture.hpp"

namespace qv::store {
namespace {

using test::count;

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = Db::open_and_migrate(dir_.path());
    ASSERT_TRUE(opened) << opened.error().text();
    db_ = *opened;
  }
  std::int64_t read_count(const std::string& sql) {
    return db_->read_connection([&](Connection& c) { return count(c, sql); });
  }

  testkit::TempDir dir_;
  std::shared_ptr<Db> db_;
};

TEST_F(DbTest, FailingSecondStatementLeavesNoTraceOfTheFirst) {
  auto r = db_->write_transaction([](Connection& c) -> Result<void, StoreError> {
    QV_TRY(c.execute("INSERT INTO counters(name, value) VALUES (?1, ?2)", {"deaths", 1}));
    QV_TRY(c.execute("INSERT INTO counters(name, value) VALUES (?1, ?2)", {"deaths", 2}));
    return {};
  });
  ASSERT_FALSE(r);
  EXPECT_TRUE(std::holds_alternative<StoreError::Sql>(r.error().kind));
  EXPECT_TRUE(r.error().text().starts_with("database error: UNIQUE constraint failed")) << r.error().text();
  EXPECT_EQ(read_count("SELECT COUNT(*) FROM counters"), 0);
}

TEST_F(DbTest, AThrowingBodyReleasesTheWriterAndRollsBack) {
  EXPECT_THROW((void)db_->write_transaction([](Connection& c) -> Result<void, StoreError> {
    (void)c.execute("INSERT INTO counters(name, value) VALUES ('a', 1)");
    throw std::runtime_error("bug");
  }),
               std::runtime_error);
  auto r = db_->write_transaction([](Connection& c) -> Result<std::uint64_t, StoreError> {
    return c.execute("INSERT INTO counters(name, value) VALUES ('b', 2)");
  });
  ASSERT_TRUE(r) << r.error().text();
  EXPECT_EQ(*r, 1U);
  EXPECT_EQ(read_count("SELECT COUNT(*) FROM counters WHERE name = 'a'"), 0);
  EXPECT_EQ(read_count("SELECT value FROM counters WHERE name = 'b'"), 2);
}

TEST_F(DbTest, NothingChangedIsNotFoundAfterTheCommit) {
  auto r = db_->write_transaction([](Connection& c) -> Result<void, StoreError> {
    QV_TRY(c.execute("INSERT INTO counters(name, value) VALUES ('kept', 1)"));
    auto changed = QV_TRY(c.execute("DELETE FROM autoreplies WHERE id = ?1", {"missing"}));
    if (changed == 0) return fail(StoreError::NotFound{"auto-reply"});
    return {};
  });
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().text(), "auto-reply not found");
  EXPECT_EQ(read_count("SELECT COUNT(*) FROM counters WHERE name = 'kept'"), 1);
  // The writer is free and out of its transaction.
  EXPECT_TRUE(db_->write_transaction([](Connection& c) -> Result<bool, StoreError> { return c.in_transaction(); })
                  .value());
}

TEST_F(DbTest, ReadersAreHandedOutInTurn) {
  std::vector<const Connection*> used;
  for (int i = 0; i < 7; ++i) db_->read_connection([&](Connection& c) { used.push_back(&c); });
  EXPECT_EQ(std::set<const Connection*>(used.begin(), used.begin() + 3).size(), 3U);
  for (std::size_t i = 3; i < used.size(); ++i) EXPECT_EQ(used[i], used[i - 3]) << i;
}

TEST_F(DbTest, ReadsSeeTheLastCommit) {
  ASSERT_TRUE(db_->write_transaction([](Connection& c) -> Result<std::uint64_t, StoreError> {
    return c.execute("INSERT INTO counters(name, value) VALUES (?1, ?2)", {"x", 42});
  }));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(read_count("SELECT value FROM counters WHERE name = 'x'"), 42);
}

TEST_F(DbTest, StatementsTakeOneStatementAndTheRightParameters) {
  struct Case {
    const char* sql;
    std::vector<std::int64_t> params;
    bool ok;
  };
  const Case cases[] = {
      {"SELECT ?1", {1}, true},
      {"SELECT ?1;  -- trailing comment\n", {1}, true},
      {"SELECT 1; SELECT 2", {}, false},
      {"SELECT 1; DROP TABLE settings", {}, false},
      {"SELECT ?1, ?2", {1}, false},
      {"SELECT 1", {1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sql);
    auto r = db_->read_connection([&](Connection& conn) {
      if (c.params.empty()) return conn.query_row(c.sql);
      return conn.query_row(c.sql, {c.params[0]});
    });
    EXPECT_EQ(r.has_value(), c.ok) << (r ? "" : r.error().text());
  }
  EXPECT_EQ(read_count("SELECT COUNT(*) FROM sqlite_master WHERE name = 'settings'"), 1);
}

// Statements are kept per connection between calls: a kept one must not hold its read
// open, keep the last call's values, or stay broken after a failure.
TEST_F(DbTest, KeptStatementsHoldNoReadAndSurviveFailures) {
  auto conn = open_connection(dir_.path() / kDatabaseFileName, false);
  ASSERT_TRUE(conn);
  auto put = [&](const char* name, std::int64_t value) {
    return db_->write_transaction([&](Connection& c) -> Result<std::uint64_t, StoreError> {
      return c.execute("INSERT INTO counters(name, value) VALUES (?1, ?2)", {name, value});
    });
  };
  ASSERT_TRUE(put("a", 1));
  ASSERT_TRUE(put("b", 2));
  const char* first = "SELECT value FROM counters ORDER BY name";
  auto row = conn->query_row(first);  // stops after the first of two rows
  ASSERT_TRUE(row && *row);
  EXPECT_EQ((*row)->int64(0).value(), 1);
  ASSERT_TRUE(db_->write_transaction([](Connection& c) -> Result<std::uint64_t, StoreError> {
    return c.execute("UPDATE counters SET value = 10 WHERE name = 'a'");
  }));
  row = conn->query_row(first);
  ASSERT_TRUE(row && *row);
  EXPECT_EQ((*row)->int64(0).value(), 10);
  EXPECT_FALSE(conn->in_transaction());

  auto again = put("a", 3);  // same text, now a primary-key clash
  EXPECT_FALSE(again);
  ASSERT_TRUE(put("c", 3)) << "the failed statement is usable again";
  EXPECT_EQ(read_count("SELECT COUNT(*) FROM counters"), 3);

  struct Case {
    std::vector<std::int64_t> params;
    bool ok;
  };
  const Case cases[] = {{{1, 2}, true}, {{1}, false}, {{3, 4}, true}};
  for (const auto& c : cases) {
    auto r = c.params.size() == 2 ? conn->query_row("SELECT ?1 + ?2", {c.params[0], c.params[1]})
                                  : conn->query_row("SELECT ?1 + ?2", {c.params[0]});
    ASSERT_EQ(r.has_value(), c.ok) << c.params.size();
    if (c.ok) {
      EXPECT_EQ((*r)->int64(0).value(), c.params[0] + c.params[1]);
    }
  }
}

TEST_F(DbTest, OutsideTextIsBoundNeverRunAsSql) {
  const std::string hostile = "x'); DROP TABLE settings; --";
  ASSERT_TRUE(db_->write_transaction([&](Connection& c) -> Result<std::uint64_t, StoreError> {
    return c.execute("INSERT INTO settings(key, value, updated_at) VALUES (?1, ?2, 0)", {hostile, hostile});
  }));
  auto back = db_->read_connection([&](Connection& c) { return c.query_row("SELECT value FROM settings WHERE key = ?1", {hostile}); });
  ASSERT_TRUE(back && *back);
  EXPECT_EQ((*back)->text(0).value(), hostile);
}

TEST_F(DbTest, TypedGettersRefuseOtherTypes) {
  auto row = db_->read_connection([](Connection& c) { return c.query_row("SELECT 1, 'a', NULL, 2.5, CAST(x'ff' AS TEXT)"); });
  ASSERT_TRUE(row && *row);
  const auto& r = **row;
  EXPECT_EQ(r.int64(0).value(), 1);
  EXPECT_FALSE(r.int64(1));
  EXPECT_FALSE(r.text(0));
  EXPECT_EQ(r.opt_text(2).value(), std::nullopt);
  EXPECT_FALSE(r.int64(2));
  EXPECT_EQ(r.real(3).value(), 2.5);
  EXPECT_EQ(r.real(0).value(), 1.0);
  EXPECT_FALSE(r.text(4));  // not UTF-8
}

TEST_F(DbTest, CheckpointWithoutReadersIsQuiet) {
  ASSERT_TRUE(db_->write_transaction([](Connection& c) -> Result<std::uint64_t, StoreError> {
    return c.execute("INSERT INTO counters(name, value) VALUES ('a', 1)");
  }));
  log::LogCapture capture;
  ASSERT_TRUE(db_->checkpoint_wal());
  EXPECT_TRUE(capture.with_message("SQLite WAL checkpoint finished busy").empty());
  EXPECT_EQ(std::filesystem::file_size(dir_ / "quorvel.db-wal"), 0U);
}

TEST_F(DbTest, CheckpointPastAnOldSnapshotFinishesBusyAndSucceeds) {
  auto old = open_connection(dir_ / "quorvel.db", false);
  ASSERT_TRUE(old);
  ASSERT_TRUE(old->execute_batch("BEGIN"));
  ASSERT_TRUE(old->query_row("SELECT COUNT(*) FROM counters"));  // holds its snapshot
  ASSERT_TRUE(db_->write_transaction([](Connection& c) -> Result<std::uint64_t, StoreError> {
    return c.execute("INSERT INTO counters(name, value) VALUES ('a', 1)");
  }));
  log::LogCapture capture;
  ASSERT_TRUE(db_->checkpoint_wal());
  auto warns = capture.with_message("SQLite WAL checkpoint finished busy");
  ASSERT_EQ(warns.size(), 1U);
  EXPECT_NE(warns[0].field("busy"), "0");
  EXPECT_TRUE(warns[0].field("log_frames").has_value());
  EXPECT_TRUE(warns[0].field("checkpointed").has_value());
  ASSERT_TRUE(old->execute_batch("COMMIT"));
}

}  // namespace
}  // namespace qv::store
