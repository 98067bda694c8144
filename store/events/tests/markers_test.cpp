#include "qv/store/events/markers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events_fixture.hpp"
#include "qv/time/wall.hpp"

namespace qv::store {
namespace {

using studio::MarkerKind;

class MarkersTest : public test::DbTest {};

TEST_F(MarkersTest, LabelsAreCutCleanedAndTrimmed) {
  std::string long_label(250, 'x');
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {long_label, std::string(200, 'x')},
      {"a\tb\nc", "a b c"},
      {"     ", ""},
      {"  big tip \x7f", "big tip"},
      {std::string(199, 'y') + "é!", std::string(199, 'y') + "é"},
  };
  for (const auto& c : cases) EXPECT_EQ(clean_marker_label(c.in), c.out) << c.in;

  auto m = add_marker(*db_, MarkerKind::Tip, "a\tb", Platform::YouTube, std::nullopt, false).value();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM markers WHERE id = " + std::to_string(m.id) +
                   " AND label = 'a b' AND kind = 'tip' AND platform = 'youtube' AND clip = 0 "
                   "AND stream_started_at IS NULL"),
            1);
}

TEST_F(MarkersTest, OffsetsFollowTheStreamStart) {
  const std::int64_t now = now_ms();
  auto in_stream = add_marker(*db_, MarkerKind::Manual, "m", std::nullopt, now - 90'000'000, true).value();
  EXPECT_GE(*in_stream.offset_ms, 90'000'000);
  EXPECT_LT(*in_stream.offset_ms, 90'000'000 + 60'000);
  EXPECT_TRUE(in_stream.clip);
  EXPECT_EQ(add_marker(*db_, MarkerKind::Manual, "m", std::nullopt, now + 3'600'000, false).value().offset_ms, 0);
  EXPECT_EQ(add_marker(*db_, MarkerKind::Manual, "m", std::nullopt, std::nullopt, false).value().offset_ms,
            std::nullopt);
}

TEST_F(MarkersTest, TheNewestTwentyThousandIdsStay) {
  exec(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 19999) "
      "INSERT INTO markers(at, kind, label) SELECT i, 'manual', '' FROM n");
  auto m = add_marker(*db_, MarkerKind::Scene, "", std::nullopt, std::nullopt, false).value();
  EXPECT_EQ(m.id, 20000);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM markers"), 20000);  // highest id 20,000: nothing goes

  auto next = add_marker(*db_, MarkerKind::Scene, "", std::nullopt, std::nullopt, false).value();
  EXPECT_EQ(next.id, 20001);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM markers"), 20000);
  EXPECT_EQ(scalar("SELECT MIN(id) FROM markers"), 2);
}

TEST_F(MarkersTest, ClipAndDelete) {
  auto m = add_marker(*db_, MarkerKind::Clip, "c", std::nullopt, std::nullopt, false).value();
  ASSERT_TRUE(mark_marker_clipped(*db_, m.id));
  ASSERT_TRUE(mark_marker_clipped(*db_, m.id));
  ASSERT_TRUE(mark_marker_clipped(*db_, 424242));
  EXPECT_EQ(scalar("SELECT clip FROM markers WHERE id = " + std::to_string(m.id)), 1);
  ASSERT_TRUE(delete_marker(*db_, m.id));
  auto again = delete_marker(*db_, m.id);
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error(), StoreError(StoreError::NotFound{"marker"}));
}

TEST_F(MarkersTest, WatchMinutesAddUpToTheCap) {
  EXPECT_EQ(add_watch_minutes(*db_, {}, 5).value(), 0u);
  exec("INSERT INTO watch_time(platform, user_id, minutes, updated_at) VALUES ('twitch', 'old', 99999998, 0)");
  std::vector<WatchAccount> accounts{{Platform::Twitch, "old"}, {Platform::Kick, "new"}, {Platform::Kick, "new"}};
  EXPECT_EQ(add_watch_minutes(*db_, accounts, 5).value(), 3u);
  EXPECT_EQ(scalar("SELECT minutes FROM watch_time WHERE user_id = 'old'"), 100'000'000);
  EXPECT_EQ(scalar("SELECT minutes FROM watch_time WHERE platform = 'kick' AND user_id = 'new'"), 10);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM watch_time WHERE updated_at > 0"), 2);
}

TEST_F(MarkersTest, AFailingAccountLeavesTheWholeTickUnwritten) {
  exec(
      "CREATE TRIGGER refuse_bad BEFORE INSERT ON watch_time WHEN NEW.user_id = 'bad' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  std::vector<WatchAccount> accounts{{Platform::Twitch, "a"}, {Platform::Twitch, "bad"}, {Platform::Twitch, "c"}};
  auto r = add_watch_minutes(*db_, accounts, 5);
  ASSERT_FALSE(r);
  EXPECT_TRUE(std::holds_alternative<StoreError::Sql>(r.error().kind)) << r.error().text();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM watch_time"), 0);
  // The writer is usable again afterwards.
  EXPECT_EQ(add_watch_minutes(*db_, {{Platform::Twitch, "a"}}, 5).value(), 1u);
}

}  // namespace
}  // namespace qv::store
