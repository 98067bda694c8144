#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "qv/store/viewers/giveaway_spend.hpp"
#include "qv/store/viewers/viewer_writes.hpp"
#include "qv/store/testkit/db_fixture.hpp"

namespace qv::store {
namespace {

Actor actor(Platform p, std::optional<std::string> id, std::optional<std::string> login, std::string display) {
  Actor a;
  a.platform = p;
  a.id = std::move(id);
  a.login = std::move(login);
  a.display_name = std::move(display);
  return a;
}

class ViewersTest : public test::FreshDbTest {
 protected:
  std::int64_t touch(const Actor& a) {
    auto id = touch_viewer(*db_, a, false);
    EXPECT_TRUE(id && *id);
    return id && *id ? **id : -1;
  }
  std::int64_t balance_of(std::int64_t viewer) {
    return scalar("SELECT points FROM loyalty_balances WHERE viewer_id = " + std::to_string(viewer));
  }
  void give(Platform p, const std::string& user, std::int64_t points) {
    auto r = change_points(*db_, p, user, points, false);
    ASSERT_TRUE(r && r->outcome == PointsOutcome::Applied);
  }
};

TEST_F(ViewersTest, NewIdentityClaimsWaitingPoints) {
  struct Case {
    const char* label;
    Actor who;
    const char* pending;   // rows of pending_points
    std::int64_t balance;  // -1: no balance row
    std::int64_t pending_left;
  };
  const Case cases[] = {
      {"youtube never by login", actor(Platform::YouTube, "UC1", "name", "Name"), "('youtube','name',NULL,0,100,'s',0)",
       -1, 1},
      {"youtube by user id", actor(Platform::YouTube, "UC1", "name", "Name"), "('youtube','other','UC1',0,100,'s',0)",
       100, 0},
      {"at sign and blank around the login", actor(Platform::Twitch, "t1", "@Name ", "Name"),
       "('twitch','name',NULL,0,70,'s',0)", 70, 0},
      {"largest of two matches, both gone", actor(Platform::Twitch, "t1", "name", "Name"),
       "('twitch','x','t1',0,300,'s',0),('twitch','NAME',NULL,0,500,'s',0)", 500, 0},
      {"rows that need a match wait", actor(Platform::Twitch, "t1", "name", "Name"),
       "('twitch','name','t1',1,100,'s',0)", -1, 1},
      {"another user's id does not match by login", actor(Platform::Twitch, "t1", "name", "Name"),
       "('twitch','name','t2',0,100,'s',0)", -1, 1},
      {"held at the cap", actor(Platform::Kick, "k1", "name", "Name"), "('kick','x','k1',0,2000000000000,'s',0)",
       MAX_POINTS, 0},
      {"no login: display name stored, claims by id only", actor(Platform::Twitch, "t1", std::nullopt, "Shown"),
       "('twitch','Shown',NULL,0,100,'s',0),('twitch','y','t1',0,40,'s',0)", 40, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    exec(
        "DELETE FROM pending_points; INSERT INTO pending_points(platform, login, user_id, needs_match, points, "
        "source, updated_at) VALUES " +
        std::string(c.pending));
    auto viewer = touch(c.who);
    EXPECT_EQ(balance_of(viewer), c.balance);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM pending_points"), c.pending_left);
    exec("DELETE FROM viewers");
  }
  EXPECT_EQ(text("SELECT login FROM viewer_identities"), "");
}

TEST_F(ViewersTest, TouchRecordsAndRefreshesIdentities) {
  EXPECT_EQ(touch_viewer(*db_, actor(Platform::Twitch, std::nullopt, "anon", "Anon"), true).value(), std::nullopt);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM viewers"), 0);

  auto first = touch(actor(Platform::Twitch, "t1", std::nullopt, "Shown"));
  EXPECT_EQ(text("SELECT login FROM viewer_identities"), "Shown");
  // An identity that already exists never claims.
  exec(
      "INSERT INTO pending_points(platform, login, user_id, needs_match, points, source, updated_at) "
      "VALUES ('twitch','new','t1',0,100,'s',0)");
  ASSERT_TRUE(touch_viewer(*db_, actor(Platform::Twitch, "t1", "new", "New"), true));
  EXPECT_EQ(scalar("SELECT viewer_id FROM viewer_identities"), first);
  EXPECT_EQ(text("SELECT login || '/' || display_name || '/' || messages FROM viewer_identities"), "new/New/1");
  EXPECT_EQ(balance_of(first), -1);
  // Another platform's account is another viewer.
  EXPECT_NE(touch(actor(Platform::Kick, "t1", "new", "New")), first);
}

TEST_F(ViewersTest, ChatterSeenTellsFirstMessages) {
  auto a = actor(Platform::Twitch, "t1", "name", "Name");
  auto first = note_chatter(*db_, a);
  ASSERT_TRUE(first && *first);
  EXPECT_TRUE((*first)->first_message);
  EXPECT_EQ((*first)->last_message_at, std::nullopt);
  auto stored = scalar("SELECT last_message_at FROM viewer_identities");
  EXPECT_GT(stored, 0);

  auto second = note_chatter(*db_, a);
  ASSERT_TRUE(second && *second);
  EXPECT_FALSE((*second)->first_message);
  EXPECT_EQ((*second)->last_message_at, stored);
  EXPECT_EQ((*second)->viewer_id, (*first)->viewer_id);
  EXPECT_EQ(scalar("SELECT messages FROM viewer_identities"), 2);
  EXPECT_EQ(note_chatter(*db_, actor(Platform::Twitch, std::nullopt, "x", "X")).value(), std::nullopt);
}

TEST_F(ViewersTest, TimeoutsAndNotes) {
  EXPECT_EQ(count_timeout(*db_, Platform::Twitch, "nobody").value(), false);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM viewer_identities"), 0);
  touch(actor(Platform::Twitch, "t1", "name", "Name"));
  EXPECT_EQ(count_timeout(*db_, Platform::Twitch, "t1").value(), true);
  EXPECT_EQ(scalar("SELECT timeouts FROM viewer_identities"), 1);

  std::string emoji;
  for (int i = 0; i < 2000; ++i) emoji += "\xF0\x9F\x98\x80";
  struct Case {
    std::string note;
    bool ok;
  };
  const Case cases[] = {{emoji, true}, {emoji + "a", false}, {"", true}};
  for (const auto& c : cases) {
    auto r = set_viewer_note(*db_, Platform::Twitch, "t1", c.note);
    if (c.ok) {
      ASSERT_TRUE(r) << r.error().text();
      EXPECT_EQ(text("SELECT note FROM viewers"), c.note);
    } else {
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error(), StoreError(StoreError::Conflict{"notes can be up to 2,000 characters"}));
    }
  }
  auto missing = set_viewer_note(*db_, Platform::Twitch, "nobody", "hi");
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), StoreError(StoreError::NotFound{"viewer"}));
}

TEST_F(ViewersTest, BonusesArePaidOncePerEvent) {
  auto viewer = touch(actor(Platform::Twitch, "t1", "name", "Name"));
  IdentityKey who{Platform::Twitch, "t1"};
  EXPECT_EQ(award_points_once(*db_, {Platform::Twitch, "follow-1"}, who, 0).value(), AwardResult{});
  EXPECT_EQ(award_points_once(*db_, {Platform::Twitch, "follow-1"}, who, 50).value(), (AwardResult{true, 50}));
  EXPECT_EQ(award_points_once(*db_, {Platform::Twitch, "follow-1"}, who, 50).value(), AwardResult{});
  EXPECT_EQ(award_points_once(*db_, {Platform::Twitch, "e2"}, {Platform::Twitch, "nobody"}, 50).value(), AwardResult{});
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM loyalty_awards"), 1);  // unknown identities record nothing

  give(Platform::Twitch, "t1", 999'999'999'990 - 50);
  EXPECT_EQ(award_points_once(*db_, {Platform::Twitch, "sub-1"}, who, 50).value(), (AwardResult{true, MAX_POINTS}));
  EXPECT_EQ(balance_of(viewer), MAX_POINTS);
}

TEST_F(ViewersTest, PayoutsPayEachViewerOnce) {
  auto viewer = touch(actor(Platform::Twitch, "t1", "name", "Name"));
  std::vector<IdentityKey> list{{Platform::Twitch, "t1"}, {Platform::Twitch, "nobody"}, {Platform::Twitch, "t1"}};
  EXPECT_EQ(pay_points(*db_, list, 10).value(), 1u);
  EXPECT_EQ(balance_of(viewer), 10);
  EXPECT_EQ(pay_points(*db_, list, 0).value(), 0u);
  EXPECT_EQ(pay_points(*db_, {}, 10).value(), 0u);
  give(Platform::Twitch, "t1", MAX_POINTS - 15);
  EXPECT_EQ(pay_points(*db_, list, 10).value(), 1u);
  EXPECT_EQ(balance_of(viewer), MAX_POINTS);
}

TEST_F(ViewersTest, BalanceChanges) {
  touch(actor(Platform::Twitch, "t1", "name", "Name"));
  struct Case {
    std::int64_t start;  // -1: no balance row
    std::int64_t delta;
    bool clamp;
    PointsChange result;
    std::int64_t stored;  // -1: no balance row
  };
  const Case cases[] = {
      {40, -100, false, {PointsOutcome::NotEnough, 40}, 40},
      {40, -100, true, {PointsOutcome::Applied, 0}, 0},
      {-1, 0, false, {PointsOutcome::Applied, 0}, 0},
      {-1, -1, false, {PointsOutcome::NotEnough, 0}, -1},
      {10, MAX_POINTS - 9, false, {PointsOutcome::OverLimit, 10}, 10},
      {10, MAX_POINTS - 10, false, {PointsOutcome::Applied, MAX_POINTS}, MAX_POINTS},
      {10, INT64_MAX, true, {PointsOutcome::OverLimit, 10}, 10},
  };
  for (const auto& c : cases) {
    exec("DELETE FROM loyalty_balances");
    if (c.start >= 0) exec("INSERT INTO loyalty_balances VALUES (1, " + std::to_string(c.start) + ", 0)");
    auto r = change_points(*db_, Platform::Twitch, "t1", c.delta, c.clamp);
    ASSERT_TRUE(r) << r.error().text();
    EXPECT_EQ(*r, c.result) << c.start << " " << c.delta;
    EXPECT_EQ(balance_of(1), c.stored);
  }
  auto missing = change_points(*db_, Platform::Twitch, "nobody", 5, false);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), StoreError(StoreError::NotFound{"viewer"}));
}

TEST_F(ViewersTest, GiveawaySpending) {
  auto viewer = touch(actor(Platform::Twitch, "t1", "name", "Name"));
  auto poor = touch(actor(Platform::Twitch, "t2", "poor", "Poor"));
  touch(actor(Platform::Twitch, "t3", "none", "None"));
  give(Platform::Twitch, "t1", 100);
  give(Platform::Twitch, "t2", 20);

  EXPECT_EQ(spend_on_giveaway(*db_, "g1", Platform::Twitch, "t1", 30).value(),
            (PointsChange{PointsOutcome::Applied, 70}));
  auto again = spend_on_giveaway(*db_, "g1", Platform::Twitch, "t1", 30);
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error(), StoreError(StoreError::Conflict{"already entered"}));
  EXPECT_EQ(balance_of(viewer), 70);
  EXPECT_EQ(spend_on_giveaway(*db_, "g1", Platform::Twitch, "t2", 30).value(),
            (PointsChange{PointsOutcome::NotEnough, 20}));
  EXPECT_EQ(spend_on_giveaway(*db_, "g1", Platform::Twitch, "t3", 1).value(),
            (PointsChange{PointsOutcome::NotEnough, 0}));
  EXPECT_EQ(spend_on_giveaway(*db_, "g1", Platform::Twitch, "t2", -MAX_POINTS).value(),
            (PointsChange{PointsOutcome::OverLimit, 20}));
  auto missing = spend_on_giveaway(*db_, "g1", Platform::Twitch, "nobody", 1);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), StoreError(StoreError::NotFound{"viewer"}));
  // A zero cost breaks the table's rule and the balance change goes with it.
  EXPECT_FALSE(spend_on_giveaway(*db_, "g0", Platform::Twitch, "t2", 0));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM giveaway_spend"), 1);

  EXPECT_EQ(refund_giveaway_spend(*db_, std::string("g1")).value(), 1u);
  EXPECT_EQ(balance_of(viewer), 100);
  EXPECT_EQ(refund_giveaway_spend(*db_, std::string("g1")).value(), 0u);
  EXPECT_EQ(refund_giveaway_spend(*db_, std::string("never")).value(), 0u);

  ASSERT_TRUE(spend_on_giveaway(*db_, "g2", Platform::Twitch, "t1", 10));
  ASSERT_TRUE(spend_on_giveaway(*db_, "g3", Platform::Twitch, "t1", 10));
  ASSERT_TRUE(spend_on_giveaway(*db_, "g3", Platform::Twitch, "t2", 5));
  ASSERT_TRUE(forget_giveaway_spend(*db_, "g2"));
  EXPECT_EQ(refund_giveaway_spend(*db_, std::string("g2")).value(), 0u);
  EXPECT_EQ(balance_of(viewer), 80);
  // A refund past the cap is dropped but still counted and removed.
  exec("UPDATE loyalty_balances SET points = " + std::to_string(MAX_POINTS) +
       " WHERE viewer_id = " + std::to_string(viewer));
  EXPECT_EQ(refund_giveaway_spend(*db_, std::nullopt).value(), 2u);
  EXPECT_EQ(balance_of(viewer), MAX_POINTS);
  EXPECT_EQ(balance_of(poor), 20);
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM giveaway_spend"), 0);
}

}  // namespace
}  // namespace qv::store
