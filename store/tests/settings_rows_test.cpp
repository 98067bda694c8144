#include "qv/store/settings_rows.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qv/store/stream_health_history.hpp"
#include "qv/testkit/temp_dir.hpp"
#include "store_fixture.hpp"

namespace qv::store {
namespace {

using golive::StreamHealthRecord;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = Db::open_and_migrate(dir_.path());
    ASSERT_TRUE(opened) << opened.error().text();
    db_ = *opened;
  }
  std::int64_t rows(const std::string& where = "1") {
    return db_->read_connection([&](Connection& c) { return test::count(c, "SELECT COUNT(*) FROM settings WHERE " + where); });
  }
  std::vector<std::string> ids() {
    std::vector<std::string> out;
    auto list = load_stream_health(*db_);
    EXPECT_TRUE(list);
    for (const auto& r : list.value_or(StreamHealthHistory{})) out.push_back(r.id);
    return out;
  }

  testkit::TempDir dir_;
  std::shared_ptr<Db> db_;
};

StreamHealthRecord stream(std::string id, std::int64_t started_at, bool live = false) {
  StreamHealthRecord r;
  r.id = std::move(id);
  r.started_at = started_at;
  r.live = live;
  return r;
}

TEST_F(SettingsTest, RowsAreReadWrittenWholeAndDeleted) {
  EXPECT_EQ(read_setting(*db_, "engine").value(), std::nullopt);
  ASSERT_TRUE(write_setting_json(*db_, "engine", R"({"a":1})"));
  ASSERT_TRUE(db_->write_transaction([](Connection& c) -> Result<std::uint64_t, StoreError> {
    return c.execute("UPDATE settings SET updated_at = 1 WHERE key = 'engine'");
  }));
  ASSERT_TRUE(write_setting(*db_, "engine", std::vector<std::string>{"b"}));
  EXPECT_EQ(read_setting(*db_, "engine").value(), std::optional<std::string>(R"(["b"])"));
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(rows("updated_at > 1"), 1);  // the second write's time

  ASSERT_TRUE(delete_setting(*db_, "engine"));
  ASSERT_TRUE(delete_setting(*db_, "engine"));  // no row: still fine
  EXPECT_EQ(rows(), 0);
}

TEST_F(SettingsTest, RecordingKeepsTheFiveNewestAndReplacesByStream) {
  for (auto [id, at] : std::vector<std::pair<const char*, std::int64_t>>{
           {"a", 10}, {"b", 20}, {"c", 30}, {"d", 40}, {"e", 50}, {"f", 5}, {"g", 60}}) {
    ASSERT_TRUE(record_stream_health(*db_, stream(id, at)));
  }
  EXPECT_EQ(ids(), (std::vector<std::string>{"g", "e", "d", "c", "b"}));

  auto again = stream("c", 70);
  golive::DestinationHealthSnapshot y, x2, x1;
  y.platform = "YouTube";
  x2.platform = "Twitch";
  x2.target = "b";
  x1.platform = "Twitch";
  x1.target = "a";
  again.destinations = {y, x2, x1};
  ASSERT_TRUE(record_stream_health(*db_, again));
  auto list = load_stream_health(*db_).value();
  ASSERT_EQ(list.size(), 5U);
  EXPECT_EQ(list[0].id, "c");
  ASSERT_EQ(list[0].destinations.size(), 3U);
  EXPECT_EQ(list[0].destinations[0].target, "a");
  EXPECT_EQ(list[0].destinations[1].target, "b");
  EXPECT_EQ(list[0].destinations[2].platform, "YouTube");
}

TEST_F(SettingsTest, EqualStartsPutTheLargerIdFirstAndRecentIsCapped) {
  for (const char* id : {"a", "c", "b"}) ASSERT_TRUE(record_stream_health(*db_, stream(id, 100)));
  EXPECT_EQ(ids(), (std::vector<std::string>{"c", "b", "a"}));
  struct Case {
    std::size_t limit;
    std::size_t size;
  };
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(record_stream_health(*db_, stream("n" + std::to_string(i), 200 + i)));
  for (auto c : {Case{10, 5}, Case{0, 0}, Case{2, 2}}) {
    auto recent = recent_stream_health(*db_, c.limit).value();
    EXPECT_EQ(recent.size(), c.size) << c.limit;
  }
  EXPECT_EQ(recent_stream_health(*db_, 1).value()[0].id, "n3");
}

TEST_F(SettingsTest, UncleanEndsAreMarkedOnceAndOnlyLiveRecordsWrite) {
  auto live = stream("live", 20, true);
  live.issues = {"unclean_end"};
  ASSERT_TRUE(save_stream_health(*db_, {live, stream("done", 10)}));
  ASSERT_TRUE(mark_unclean_ends(*db_));
  auto list = load_stream_health(*db_).value();
  ASSERT_EQ(list.size(), 2U);
  EXPECT_FALSE(list[0].live);
  EXPECT_TRUE(list[0].unclean_end);
  EXPECT_EQ(list[0].issues, std::vector<std::string>{"unclean_end"});
  EXPECT_FALSE(list[1].unclean_end);

  // Nothing live: nothing written, so the row keeps its time.
  ASSERT_TRUE(db_->write_transaction([](Connection& c) -> Result<std::uint64_t, StoreError> {
    return c.execute("UPDATE settings SET updated_at = 1");
  }));
  ASSERT_TRUE(mark_unclean_ends(*db_));
  EXPECT_EQ(rows("updated_at = 1"), 1);
}

TEST_F(SettingsTest, DamagedHistoryFailsAndIsNeverOverwritten) {
  for (const char* stored : {R"({"not":"a list"})", R"([{"id":)", "[5]"}) {
    SCOPED_TRACE(stored);
    ASSERT_TRUE(write_setting_json(*db_, kStreamHealthHistoryKey, stored));
    auto loaded = load_stream_health(*db_);
    ASSERT_FALSE(loaded);
    EXPECT_TRUE(std::holds_alternative<StoreError::Json>(loaded.error().kind));
    EXPECT_TRUE(loaded.error().text().starts_with("couldn't save: ")) << loaded.error().text();

    EXPECT_FALSE(record_stream_health(*db_, stream("x", 1)));
    EXPECT_FALSE(mark_unclean_ends(*db_));
    EXPECT_FALSE(recent_stream_health(*db_, 5));
    EXPECT_EQ(read_setting(*db_, kStreamHealthHistoryKey).value(), std::optional<std::string>(stored));
  }
}

}  // namespace
}  // namespace qv::store
