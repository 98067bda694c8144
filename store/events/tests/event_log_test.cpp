#include "qv/store/events/event_log.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qv/store/connection.hpp"
#include "qv/testkit/temp_dir.hpp"

namespace qv::store {
namespace {

Actor person(std::optional<std::string> id, std::string name, RoleFlags roles = 0) {
  Actor a;
  a.id = std::move(id);
  a.display_name = std::move(name);
  a.roles = roles;
  return a;
}

Event event(std::string id, EventKind kind, std::int64_t at = 1000, Platform p = Platform::Twitch,
            std::optional<std::string> source = std::nullopt, EventOrigin origin = EventOrigin::Live) {
  Event e;
  e.id = std::move(id);
  e.platform = p;
  e.source_id = std::move(source);
  e.origin = origin;
  e.occurred_at = at;
  e.received_at = at;
  e.kind = std::move(kind);
  return e;
}

Event chat(std::string id, std::string user, std::string name, std::int64_t at = 1000, RoleFlags roles = 0,
           Platform p = Platform::Twitch) {
  kinds::ChatMessage m;
  m.actor = person(std::move(user), std::move(name), roles);
  m.content.text = "hi";
  return event(std::move(id), m, at, p);
}

class EventLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto opened = Db::open_and_migrate(dir_.path());
    ASSERT_TRUE(opened) << opened.error().text();
    db_ = *opened;
  }
  std::optional<std::uint64_t> insert(const Event& e) {
    auto r = insert_event(*db_, e);
    EXPECT_TRUE(r) << r.error().text();
    return r.value_or(std::nullopt);
  }
  std::int64_t count(const std::string& where = "1") {
    return db_->read_connection([&](Connection& c) -> std::int64_t {
      auto row = c.query_row("SELECT COUNT(*) FROM events WHERE " + where);
      return row && *row ? (*row)->int64(0).value_or(-1) : -1;
    });
  }
  void exec(const std::string& sql) {
    auto r = db_->write_transaction([&](Connection& c) { return c.execute(sql); });
    ASSERT_TRUE(r) << r.error().text();
  }
  std::vector<std::string> ids(const std::vector<Event>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.id);
    return out;
  }

  testkit::TempDir dir_;
  std::shared_ptr<Db> db_;
};

TEST_F(EventLogTest, InsertStoresEachEventOnce) {
  auto first = insert(event("a", kinds::Follow{person("u1", "Ann")}, 1000, Platform::Twitch, "s1"));
  ASSERT_TRUE(first);
  EXPECT_EQ(insert(event("a", kinds::Follow{person("u1", "Ann")})), std::nullopt);  // same id
  EXPECT_EQ(insert(event("b", kinds::Follow{person("u1", "Ann")}, 1, Platform::Twitch, "s1")), std::nullopt);
  auto other_platform = insert(event("c", kinds::Follow{person("u1", "Ann")}, 1, Platform::Kick, "s1"));
  auto no_source_1 = insert(event("d", kinds::ViewerCount{5}));
  auto no_source_2 = insert(event("e", kinds::ViewerCount{6}));
  ASSERT_TRUE(other_platform && no_source_1 && no_source_2);
  EXPECT_LT(*first, *other_platform);
  EXPECT_LT(*no_source_1, *no_source_2);
  EXPECT_EQ(insert(event("t", kinds::ViewerCount{1}, 1, Platform::Twitch, std::nullopt, EventOrigin::Test)),
            std::nullopt);
  EXPECT_EQ(count(), 4);

  // The stored row reads back whole, its seq included.
  auto back = event_by_id(*db_, "a").value();
  ASSERT_TRUE(back);
  auto want = event("a", kinds::Follow{person("u1", "Ann")}, 1000, Platform::Twitch, "s1");
  want.seq = *first;
  EXPECT_EQ(*back, want);
}

TEST_F(EventLogTest, InsertStoresThePersonOfEachKind) {
  kinds::Raid raid;
  raid.from = person("r1", "Raider");
  kinds::GiftBatch gifts;
  gifts.gifter = person("g1", "Gifter");
  kinds::Ban ban;
  ban.target = person("b1", "Banned");
  kinds::Tip tip;
  tip.actor = person(std::nullopt, "Anonymous");
  struct Case {
    Event e;
    std::string where;
  } cases[] = {
      {event("f", kinds::Follow{person("f1", "Fan")}), "actor_id = 'f1' AND actor_name = 'Fan' AND kind = 'follow'"},
      {event("r", raid), "actor_id = 'r1' AND actor_name = 'Raider' AND kind = 'raid'"},
      {event("g", gifts), "actor_id = 'g1' AND actor_name = 'Gifter' AND kind = 'gift_batch'"},
      {event("b", ban), "actor_id = 'b1' AND actor_name = 'Banned' AND kind = 'ban'"},
      {event("v", kinds::ViewerCount{3}), "actor_id IS NULL AND actor_name IS NULL AND kind = 'viewer_count'"},
      {event("t", tip), "actor_id IS NULL AND actor_name = 'Anonymous' AND kind = 'tip'"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(insert(c.e)) << c.e.id;
    EXPECT_EQ(count("id = '" + c.e.id + "' AND " + c.where), 1) << c.e.id;
  }
}

TEST_F(EventLogTest, PruneDeletesOnlyOldChat) {
  auto old_chat = chat("old", "u", "U", 0);
  old_chat.received_at = 7'407'999'999;
  auto kept_chat = chat("new", "u", "U", 0);
  kept_chat.received_at = 7'408'000'000;
  insert(old_chat);
  insert(kept_chat);
  insert(event("follow", kinds::Follow{person("u", "U")}, 0));
  EXPECT_EQ(prune_chat(*db_, 30, 10'000'000'000).value(), 1u);
  EXPECT_EQ(count("id IN ('new', 'follow')"), 2);
  EXPECT_EQ(count(), 2);
}

TEST_F(EventLogTest, HoldReleaseAndDropMoveTheFlags) {
  insert(chat("m1", "u", "U"));
  insert(chat("m2", "u", "U"));
  ASSERT_TRUE(hold_event(*db_, "m1").value());
  ASSERT_TRUE(hold_event(*db_, "m2").value());
  EXPECT_FALSE(hold_event(*db_, "missing").value());
  EXPECT_EQ(count("held = 1 AND hidden = 1"), 2);
  EXPECT_EQ(ids(held_events(*db_, 200).value()), (std::vector<std::string>{"m1", "m2"}));

  auto released = release_held(*db_, "m1", true).value();
  ASSERT_TRUE(released);
  EXPECT_EQ(released->id, "m1");
  EXPECT_EQ(count("id = 'm1' AND held = 0 AND hidden = 0"), 1);
  EXPECT_TRUE(release_held(*db_, "m2", false).value());
  EXPECT_EQ(count("id = 'm2' AND held = 0 AND hidden = 1"), 1);
  EXPECT_EQ(release_held(*db_, "m1", true).value(), std::nullopt);
  EXPECT_EQ(release_held(*db_, "m2", true).value(), std::nullopt);  // dropped stays hidden
  EXPECT_EQ(count("id = 'm2' AND hidden = 1"), 1);

  // A held id whose row went between the two steps is skipped.
  ASSERT_TRUE(hold_event(*db_, "m1").value());
  EXPECT_EQ(held_event_ids(*db_, 10).value(), (std::vector<std::string>{"m1"}));
  ASSERT_TRUE(prune_chat(*db_, 0, 2000));
  EXPECT_TRUE(held_events(*db_, 200).value().empty());
}

TEST_F(EventLogTest, HidingCountsOnlyVisibleRows) {
  auto c1 = chat("c1", "u", "U", 100);
  c1.source_id = "src1";
  insert(c1);
  insert(chat("c2", "u", "U", 200));
  insert(chat("c3", "u", "U", 50));
  insert(chat("c4", "x", "X", 200));
  EXPECT_TRUE(hide_by_source(*db_, Platform::Twitch, "src1").value());
  EXPECT_FALSE(hide_by_source(*db_, Platform::Twitch, "src1").value());
  EXPECT_FALSE(hide_by_source(*db_, Platform::Kick, "src1").value());
  EXPECT_EQ(hide_recent_chat(*db_, Platform::Twitch, "u", 100).value(), 1u);  // c1 already hidden
  EXPECT_EQ(count("hidden = 1"), 2);

  // Hidden events come back by id, but not as a visible chat message.
  EXPECT_TRUE(event_by_id(*db_, "c2").value());
  EXPECT_EQ(visible_chat_message(*db_, "c2").value(), std::nullopt);
  EXPECT_TRUE(visible_chat_message(*db_, "c3").value());
}

TEST_F(EventLogTest, PagesClampTheLimitAndFilter) {
  for (int i = 0; i < 520; ++i) insert(chat("c" + std::to_string(i), "u", "U", i));
  insert(event("f", kinds::Follow{person("u", "U")}));
  ASSERT_TRUE(hold_event(*db_, "c519"));
  struct Case {
    std::optional<std::uint64_t> before;
    std::vector<std::string> kinds;
    std::uint32_t limit;
    bool visible;
    std::size_t size;
    std::string first;
  } cases[] = {
      {std::nullopt, {}, 0, false, 1, "f"},
      {std::nullopt, {}, 1000, false, 500, "f"},
      {std::nullopt, {"chat_message"}, 2, false, 2, "c519"},
      {std::nullopt, {"chat_message"}, 2, true, 2, "c518"},
      {std::nullopt, {"follow", "raid"}, 10, false, 1, "f"},
      {3, {}, 10, false, 2, "c1"},
  };
  for (const auto& c : cases) {
    auto page = event_page(*db_, c.before, c.kinds, c.limit, c.visible).value();
    ASSERT_EQ(page.size(), c.size) << c.limit;
    EXPECT_EQ(page.front().id, c.first);
    for (std::size_t i = 1; i < page.size(); ++i) EXPECT_GT(page[i - 1].seq, page[i].seq);
  }
}

TEST_F(EventLogTest, ChatActivityLeavesBroadcasterAndBotsOutOfTheTop) {
  using namespace roles;
  insert(chat("a1", "a", "Ann", 10));
  insert(chat("b1", "b", "Bob", 11));
  insert(chat("s1", "s", "Streamer", 12, BROADCASTER));
  insert(chat("n1", "n", "Nightbot", 13, BOT | MODERATOR));
  insert(chat("a2", "a", "Ann2", 14));
  insert(chat("b2", "b", "Bob", 15));
  insert(chat("late", "a", "Ann", 100));  // outside [0, 100)
  auto anon = chat("x", "x", "X", 16);
  std::get<kinds::ChatMessage>(anon.kind).actor.id.reset();
  insert(anon);
  auto backfill = chat("bf", "a", "Ann", 17);
  backfill.origin = EventOrigin::Backfill;
  insert(backfill);

  auto activity = chat_activity(*db_, 0, 100, 10).value();
  EXPECT_EQ(activity.messages, 7u);
  std::vector<TopChatter> want{{Platform::Twitch, "Bob", 2}, {Platform::Twitch, "Ann2", 2}};
  EXPECT_EQ(activity.top, want);  // equal counts: Bob's last message is newer
  EXPECT_EQ(chat_activity(*db_, 0, 100, 1).value().top.size(), 1u);
}

TEST_F(EventLogTest, ModeratorsGroupByLowerCaseNameAndClamp) {
  using namespace roles;
  insert(chat("m1", "m1", "modA", 10, MODERATOR));
  insert(chat("m2", "m2", "MODA", 11, MODERATOR));
  insert(chat("m3", "m3", "modA", 12, MODERATOR, Platform::YouTube));
  insert(chat("m4", "m4", "Bot", 13, MODERATOR | BOT));
  insert(chat("m5", "m5", "zed", 14, MODERATOR));
  insert(chat("m6", "m6", "plain", 15));
  insert(chat("m7", "m7", "hiddenmod", 16, MODERATOR));
  exec("UPDATE events SET hidden = 1 WHERE id = 'm7'");

  std::vector<ChatModerator> want{{Platform::Twitch, "modA"}, {Platform::YouTube, "modA"}, {Platform::Twitch, "zed"}};
  auto all = chat_moderators(*db_, 0, 100, 1000).value();
  EXPECT_EQ(all.size(), 3u);
  for (const auto& w : want) EXPECT_NE(std::find(all.begin(), all.end(), w), all.end()) << w.name;
  EXPECT_EQ(chat_moderators(*db_, 0, 100, 0).value().size(), 1u);
}

TEST_F(EventLogTest, SupportEventsAreLiveAndCapped) {
  insert(chat("chat", "u", "U", 10));
  insert(event("f", kinds::Follow{person("u", "U")}, 10));
  auto replay = event("r", kinds::Follow{person("u", "U")}, 10);
  replay.origin = EventOrigin::Replay;
  insert(replay);
  auto backfill = event("b", kinds::Follow{person("u", "U")}, 10);
  backfill.origin = EventOrigin::Backfill;
  insert(backfill);
  insert(event("old", kinds::Follow{person("u", "U")}, 1));
  EXPECT_EQ(ids(support_events_since(*db_, 5).value()), (std::vector<std::string>{"f"}));

  auto many = db_->write_transaction([](Connection& c) {
    return c.execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5100) "
        "INSERT INTO events(id, platform, kind, origin, occurred_at, received_at, data) "
        "SELECT 'x' || i, 'twitch', 'raid', 'live', 20, 20, "
        "'{\"type\":\"raid\",\"from\":{\"platform\":\"twitch\",\"id\":null,\"login\":null,\"display_name\":\"R\","
        "\"avatar_url\":null,\"color\":null},\"viewers\":1}' FROM n");
  });
  ASSERT_TRUE(many) << many.error().text();
  EXPECT_EQ(support_events_since(*db_, 5).value().size(), 5000u);
}

TEST_F(EventLogTest, PersonAndStreamLookups) {
  insert(event("on1", kinds::StreamOnline{}, 100));
  insert(event("on2", kinds::StreamOnline{}, 300));
  insert(event("off", kinds::StreamOffline{}, 200));
  insert(event("f1", kinds::Follow{person("u", "U")}, 50));
  insert(event("f2", kinds::Follow{person("u", "U")}, 70));
  insert(chat("c1", "u", "U"));
  insert(chat("c2", "u", "U"));
  EXPECT_EQ(last_stream_online(*db_).value(), 300);
  EXPECT_EQ(last_stream_offline_since(*db_, 200).value(), 200);
  EXPECT_EQ(last_stream_offline_since(*db_, 201).value(), std::nullopt);
  EXPECT_EQ(first_follow_at(*db_, Platform::Twitch, "u").value(), 50);
  EXPECT_EQ(first_follow_at(*db_, Platform::Kick, "u").value(), std::nullopt);
  EXPECT_EQ(latest_event_id_by(*db_, Platform::Twitch, "u", "chat_message").value(), "c2");
  auto latest = latest_event_by(*db_, Platform::Twitch, "u", "follow").value();
  ASSERT_TRUE(latest);
  EXPECT_EQ(latest->id, "f2");
  EXPECT_EQ(event_seq(*db_, "missing").value(), std::nullopt);
  EXPECT_EQ(event_by_id(*db_, "missing").value(), std::nullopt);
}

TEST_F(EventLogTest, AnUnreadableRowFailsTheWholeRead) {
  insert(chat("good", "u", "U"));
  insert(chat("bad", "u", "U"));
  struct Case {
    std::string damage;
  } cases[] = {
      {"UPDATE events SET origin = 'import' WHERE id = 'bad'"},
      {"UPDATE events SET platform = 'myspace' WHERE id = 'bad'"},
      {"UPDATE events SET data = '{not json' WHERE id = 'bad'"},
  };
  for (const auto& c : cases) {
    exec(
        "UPDATE events SET origin = 'live', platform = 'twitch', data = (SELECT data FROM events WHERE id = 'good') "
        "WHERE id = 'bad'");
    ASSERT_TRUE(event_page(*db_, std::nullopt, {}, 10, false)) << c.damage;
    exec(c.damage);
    auto page = event_page(*db_, std::nullopt, {}, 10, false);
    ASSERT_FALSE(page) << c.damage;
    EXPECT_TRUE(std::holds_alternative<StoreError::Sql>(page.error().kind)) << page.error().text();
  }
}

}  // namespace
}  // namespace qv::store
