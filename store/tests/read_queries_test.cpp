#include "qv/store/read_queries.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qv/testkit/temp_dir.hpp"
#include "store_fixture.hpp"

namespace qv::store {
namespace {

std::string actor(std::string_view name) {
  return R"({"platform":"twitch","display_name":")" + std::string(name) + R"("})";
}

struct LogRow {
  const char* kind;
  std::string data;
  const char* origin = "live";
  int hidden = 0;
  std::optional<std::string> source_id = std::nullopt;
  std::int64_t occurred_at = 100;
};

class ReadQueriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = Db::open_and_migrate(dir_.path());
    ASSERT_TRUE(opened) << opened.error().text();
    db_ = *opened;
  }
  void log(const std::vector<LogRow>& rows) {
    auto r = db_->write_transaction([&](Connection& c) -> Result<void, StoreError> {
      for (const auto& row : rows) {
        QV_TRY(c.execute(
            "INSERT INTO events(id, platform, source_id, kind, origin, occurred_at, received_at, data, hidden) "
            "VALUES (lower(hex(randomblob(8))), 'twitch', ?1, ?2, ?3, ?4, ?4, ?5, ?6)",
            {row.source_id, row.kind, row.origin, row.occurred_at, row.data, row.hidden}));
      }
      return {};
    });
    ASSERT_TRUE(r) << r.error().text();
  }
  void exec(const char* sql) {
    auto r = db_->write_transaction([&](Connection& c) { return c.execute_batch(sql); });
    ASSERT_TRUE(r) << r.error().text();
  }

  testkit::TempDir dir_;
  std::shared_ptr<Db> db_;
};

std::string tip(std::string_view name, std::string_view status) {
  return R"({"type":"tip","actor":)" + actor(name) +
         R"(,"money":{"minor":500,"currency":"USD"},"provider":"paypal","payment_ref":"r","status":")" +
         std::string(status) + R"("})";
}
std::string paid(std::string_view name) {
  return R"({"type":"paid_message","actor":)" + actor(name) + R"(,"money":{"minor":100,"currency":"USD"}})";
}
std::string follow(std::string_view name) { return R"({"type":"follow","actor":)" + actor(name) + "}"; }
std::string sub(std::string_view name, bool gifted) {
  return R"({"type":"subscription","actor":)" + actor(name) + R"(,"tier":{"type":"tier1"},"months":1)" +
         (gifted ? R"(,"gifted_by":)" + actor("G") : std::string()) + "}";
}
std::string reversal(std::string_view of) {
  return R"({"type":"reversal","original_source_id":")" + std::string(of) + R"(","reason":"refund"})";
}

TEST_F(ReadQueriesTest, LatestLabelsComeFromLiveVisibleEventsOnly) {
  EXPECT_EQ(load_latest_labels(*db_).value(), labels::Labels{});
  log({
      {"follow", follow("A")},
      {"follow", follow("Tester"), "test"},
      {"follow", follow("Hidden"), "live", 1},
      {"subscription", sub("S1", false)},
      {"subscription", sub("S2", true)},
      {"paid_message", paid("P1"), "live", 0, "p1"},
      {"tip", tip("T1", "captured"), "live", 0, "t1"},
      {"tip", tip("T2", "pending"), "live", 0, "t2"},
      {"reversal", reversal("t1")},
  });
  auto labels = load_latest_labels(*db_);
  ASSERT_TRUE(labels) << labels.error().text();
  EXPECT_EQ(labels->latest_follower, std::optional<std::string>("A"));
  EXPECT_EQ(labels->latest_subscriber, std::optional<std::string>("S1"));
  ASSERT_TRUE(labels->latest_tip.has_value());
  EXPECT_EQ(labels->latest_tip->name, "P1");  // T1 was reversed, T2 never captured
}

TEST_F(ReadQueriesTest, DamagedEventDataFailsTheWholeRead) {
  log({{"follow", R"({"type":"follow"})"}});
  auto labels = load_latest_labels(*db_);
  ASSERT_FALSE(labels);
  EXPECT_TRUE(labels.error().text().starts_with("database error: Conversion error from type Text at index: 6"))
      << labels.error().text();
}

TEST_F(ReadQueriesTest, PeriodCountsHalfOpenRangeAndEveryReversal) {
  log({
      {"follow", follow("Before"), "live", 0, std::nullopt, 99},
      {"follow", follow("From"), "live", 0, std::nullopt, 100},
      {"follow", follow("To"), "live", 0, std::nullopt, 200},
      {"tip", tip("T", "captured"), "live", 0, "t1", 150},
      {"reversal", reversal("t1"), "live", 0, std::nullopt, 999},
  });
  auto tally = count_period(*db_, {"follow", "tip"}, 100, 200);
  ASSERT_TRUE(tally) << tally.error().text();
  EXPECT_EQ(tally->follows, 1U);
  EXPECT_TRUE(tally->tips.empty());  // taken back by the later reversal

  auto open = count_period(*db_, {"follow"}, std::nullopt, std::nullopt).value();
  EXPECT_EQ(open.follows, 3U);
}

TEST_F(ReadQueriesTest, SupportSnapshotGivesTheHighestSeq) {
  auto empty = count_support_snapshot(*db_, std::nullopt, std::nullopt);
  ASSERT_TRUE(empty) << empty.error().text();
  EXPECT_EQ(empty->max_seq, 0);
  EXPECT_EQ(empty->tally, labels::PeriodTally{});
  log({{"follow", follow("A")}, {"chat_message", R"({"type":"stream_offline"})"}, {"follow", follow("B")}});
  auto snap = count_support_snapshot(*db_, std::nullopt, std::nullopt);
  ASSERT_TRUE(snap) << snap.error().text();
  EXPECT_EQ(snap->max_seq, 3);
  EXPECT_EQ(snap->tally.follows, 2U);
}

TEST_F(ReadQueriesTest, ViewerLookups) {
  exec(R"sql(
    INSERT INTO viewers(id, note) VALUES (1, 'regular'), (2, ''), (3, '');
    INSERT INTO viewer_identities(platform, user_id, viewer_id, login, display_name, first_seen, last_seen, messages, last_message_at)
      VALUES ('twitch', 'u1', 1, 'rowan', 'Rowan', 10, 50, 2, 40),
             ('kick', 'k1', 1, 'rowan_k', 'RowanK', 5, 60, 3, 55),
             ('twitch', 'u2', 2, 'other', 'ROWAN', 10, 90, 0, NULL),
             ('twitch', 'u3', 3, 'quiet', 'Quiet', 10, 10, 0, NULL);
    INSERT INTO loyalty_balances(viewer_id, points, updated_at) VALUES (1, 10, 0), (2, 10, 0), (3, 0, 0);
  )sql");
  struct Case {
    const char* name;
    std::optional<std::string> user_id;
  };
  for (const auto& c : {Case{"ROWAN", "u2"}, Case{"rOwAn_K", std::nullopt}, Case{"Quiet", "u3"}, Case{"nobody", std::nullopt}}) {
    auto found = find_viewer_by_name(*db_, "twitch", c.name).value();
    EXPECT_EQ(found ? std::optional<std::string>(found->user_id) : std::nullopt, c.user_id) << c.name;
  }

  auto card = viewer_card(*db_, "twitch", "u1");
  ASSERT_TRUE(card) << card.error().text();
  EXPECT_EQ(card->note, "regular");
  ASSERT_EQ(card->identities.size(), 2U);
  EXPECT_EQ(card->identities[0].platform, "kick");  // oldest first
  EXPECT_EQ(viewer_card(*db_, "twitch", "nope").error().text(), "viewer not found");

  auto activity = viewer_activity(*db_, "twitch", "u1").value();
  ASSERT_TRUE(activity);
  EXPECT_EQ(*activity, (ViewerActivity{1, 55, 5}));
  EXPECT_EQ(viewer_activity(*db_, "twitch", "u3").value(), (ViewerActivity{3, std::nullopt, 0}));
  EXPECT_EQ(viewer_activity(*db_, "twitch", "none").value(), std::nullopt);

  auto top = loyalty_top(*db_, 10).value();
  ASSERT_EQ(top.size(), 2U);
  EXPECT_EQ(top[0].viewer_id, 1);
  EXPECT_EQ(top[0].platform, "kick");  // the most recently seen account
  EXPECT_EQ(top[1].viewer_id, 2);
}

TEST_F(ReadQueriesTest, MarkersReadOffsetsKindsAndPlatforms) {
  exec(R"sql(
    INSERT INTO markers(id, at, stream_started_at, kind, label, platform, clip) VALUES
      (1, 1000, NULL, 'tip', 'a', 'twitch', 0),
      (2, 1000, 2000, 'other', 'b', 'myspace', 1),
      (3, 5000, 2000, 'chat_spike', 'c', NULL, 0),
      (4, 10, NULL, 'raid', 'old', NULL, 0);
  )sql");
  auto markers = list_markers(*db_, 1000, 10);
  ASSERT_TRUE(markers) << markers.error().text();
  ASSERT_EQ(markers->size(), 3U);
  const auto& m = *markers;
  EXPECT_EQ(m[0].offset_ms, std::nullopt);
  EXPECT_EQ(m[0].platform, std::optional<Platform>(Platform::Twitch));
  EXPECT_EQ(m[1].offset_ms, std::optional<std::int64_t>(0));
  EXPECT_EQ(m[1].kind, studio::MarkerKind::Manual);
  EXPECT_EQ(m[1].platform, std::nullopt);
  EXPECT_TRUE(m[1].clip);
  EXPECT_EQ(m[2].offset_ms, std::optional<std::int64_t>(3000));
  EXPECT_EQ(m[2].kind, studio::MarkerKind::ChatSpike);
  EXPECT_EQ(list_markers(*db_, 0, 1).value().size(), 1U);
}

TEST_F(ReadQueriesTest, AStoredDocumentThatDoesNotParseFailsTheRead) {
  exec(R"sql(
    INSERT INTO designs(id, kind, name, data, created_at, updated_at) VALUES ('d', 'alert', 'n', '{"id":', 0, 0);
    INSERT INTO api_keys(id, name, prefix, key_hash, scopes_json, created_at) VALUES ('k', 'n', 'qv_', 'h', 'nope', 0);
    INSERT INTO accounts(platform, user_id, login, display_name, scopes, connected_at) VALUES ('kick', 'u', 'l', 'd', '[1]', 0);
  )sql");
  EXPECT_FALSE(list_designs(*db_));
  EXPECT_FALSE(get_design(*db_, "d"));
  EXPECT_EQ(get_design(*db_, "missing").value(), std::nullopt);
  EXPECT_FALSE(list_api_keys(*db_));
  EXPECT_FALSE(find_api_key(*db_, "h"));
  EXPECT_EQ(find_api_key(*db_, "other").value(), std::nullopt);
  auto accounts = list_accounts(*db_);
  ASSERT_FALSE(accounts);
  EXPECT_TRUE(accounts.error().text().starts_with("database error: Conversion error from type Text at index: 5"))
      << accounts.error().text();
}

TEST_F(ReadQueriesTest, KeysAccountsQuotesAndCounters) {
  exec(R"sql(
    INSERT INTO api_keys(id, name, prefix, key_hash, scopes_json, created_at, revoked_at) VALUES
      ('a', 'first', 'qv_key_1', 'h1', '["read_only"]', 10, NULL),
      ('b', 'second', 'qv_key_2', 'h2', '["chat","alerts"]', 20, 30);
    INSERT INTO api_key_audit(id, key_id, key_name, method, path, status, at) VALUES
      ('x1', 'a', 'first', 'GET', '/p', 200, 5), ('x2', 'a', 'first', 'POST', '/q', 403, 5);
    INSERT INTO accounts(platform, user_id, login, display_name, scopes, connected_at) VALUES
      ('twitch', 'u', 'l', 'd', '["chat:read"]', 1), ('kick', 'k', 'l', 'd', '[]', 2);
    INSERT INTO quotes(text, added_by, at) VALUES ('one', 'mod', 1), ('two', 'mod', 2);
    INSERT INTO counters(name, value) VALUES ('wins', 3), ('deaths', 9);
    INSERT INTO watch_time(platform, user_id, minutes, updated_at) VALUES ('twitch', 'u', 42, 0);
  )sql");
  auto keys = list_api_keys(*db_).value();
  ASSERT_EQ(keys.size(), 2U);
  EXPECT_EQ(keys[0].id, "b");
  EXPECT_EQ(keys[0].scopes, (std::vector<std::string>{"chat", "alerts"}));
  EXPECT_EQ(keys[0].revoked_at, std::optional<std::int64_t>(30));
  EXPECT_EQ(keys[0].key_hash, std::nullopt);
  EXPECT_EQ(find_api_key(*db_, "h1").value()->key_hash, std::optional<std::string>("h1"));
  auto audit = list_key_audit(*db_, 10).value();
  ASSERT_EQ(audit.size(), 2U);
  EXPECT_EQ(audit[0].id, "x2");  // same time: the newer row first
  auto accounts = list_accounts(*db_).value();
  ASSERT_EQ(accounts.size(), 2U);
  EXPECT_EQ(accounts[0].platform, "kick");
  EXPECT_EQ(count_quotes(*db_).value(), 2);
  EXPECT_EQ(list_quotes(*db_).value()[1].text, "two");
  auto counters = list_counters(*db_).value();
  EXPECT_EQ(counters, (std::vector<CounterEntry>{{"deaths", 9}, {"wins", 3}}));
  EXPECT_EQ(watch_minutes(*db_, "twitch", "u").value(), std::optional<std::int64_t>(42));
  EXPECT_EQ(watch_minutes(*db_, "kick", "u").value(), std::nullopt);
  EXPECT_EQ(find_event_id(*db_, Platform::Twitch, "s").value(), std::nullopt);
}

}  // namespace
}  // namespace qv::store
