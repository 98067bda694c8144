#include "qv/store/events/goals.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "events_fixture.hpp"

namespace qv::store {
namespace {

using bot::Goal;
using bot::GoalKind;

Goal goal(std::string id, std::int64_t current = 0, GoalKind kind = GoalKind::Follows,
          std::optional<std::string> currency = std::nullopt) {
  Goal g;
  g.id = std::move(id);
  g.title = "Follows";
  g.kind = kind;
  g.target = 100;
  g.current = current;
  g.currency = std::move(currency);
  return g;
}

class GoalsTest : public test::DbTest {
 protected:
  Goal stored(const std::string& id) {
    auto list = goals(*db_).value();
    for (const auto& g : list) {
      if (g.id == id) return g;
    }
    ADD_FAILURE() << "no goal " << id;
    return {};
  }
};

TEST_F(GoalsTest, SaveChecksTheInputFirst) {
  auto with = [](std::string title, std::int64_t target, GoalKind kind, std::optional<std::string> currency) {
    Goal g = goal("g", 0, kind, std::move(currency));
    g.title = std::move(title);
    g.target = target;
    return g;
  };
  std::string two_byte_80;
  for (int i = 0; i < 80; ++i) two_byte_80 += "é";
  struct Case {
    Goal g;
    std::optional<std::string_view> conflict;
  } cases[] = {
      {with(std::string(80, 'a'), 1, GoalKind::Follows, {}), std::nullopt},
      {with(std::string(81, 'a'), 1, GoalKind::Follows, {}), kGoalTitleText},
      {with("   ", 1, GoalKind::Follows, {}), kGoalTitleText},
      {with(two_byte_80, 1, GoalKind::Follows, {}), std::nullopt},
      {with("x", 0, GoalKind::Follows, {}), kGoalTargetText},
      {with("", 0, GoalKind::Follows, {}), kGoalTitleText},
      {with("x", 5, GoalKind::Tips, {}), kGoalCurrencyText},
      {with("x", 5, GoalKind::Tips, "USD"), std::nullopt},
  };
  for (const auto& c : cases) {
    auto r = save_goal(*db_, c.g);
    if (!c.conflict) {
      EXPECT_TRUE(r) << c.g.title;
      continue;
    }
    ASSERT_FALSE(r) << c.g.title;
    EXPECT_EQ(r.error(), StoreError(StoreError::Conflict{std::string(*c.conflict)}));
  }
  // The title is stored as sent, spaces included.
  Goal spaced = goal("s");
  spaced.title = "  word  ";
  ASSERT_TRUE(save_goal(*db_, spaced));
  EXPECT_EQ(stored("s").title, "  word  ");
}

TEST_F(GoalsTest, UpdatesKeepProgressAndPlace) {
  ASSERT_TRUE(save_goal(*db_, goal("a", 3)));
  ASSERT_TRUE(save_goal(*db_, goal("b")));
  Goal edit = goal("a", 999);
  edit.title = "More follows";
  edit.target = 500;
  ASSERT_TRUE(save_goal(*db_, edit));
  auto list = goals(*db_).value();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, "a");
  EXPECT_EQ(list[0].title, "More follows");
  EXPECT_EQ(list[0].current, 3);

  // Kind or currency can change only while there is no progress.
  ASSERT_TRUE(count_contribution(*db_, "a", Platform::Twitch, "e1", 2));
  auto refused = save_goal(*db_, goal("a", 0, GoalKind::Subs));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), StoreError(StoreError::Conflict{std::string(kGoalProgressText)}));
  EXPECT_EQ(stored("a").kind, GoalKind::Follows);
  EXPECT_EQ(stored("a").current, 5);
  ASSERT_TRUE(save_goal(*db_, goal("b", 7, GoalKind::Tips, "EUR")));
  EXPECT_EQ(stored("b").current, 0);
  EXPECT_EQ(stored("b").kind, GoalKind::Tips);

  // A stored goal that doesn't parse is overwritten with the progress sent.
  exec("UPDATE goals SET goal = '{broken' WHERE id = 'b'");
  ASSERT_TRUE(save_goal(*db_, goal("b", 4)));
  EXPECT_EQ(stored("b").current, 4);
}

TEST_F(GoalsTest, ContributionsCountOnceAndReverse) {
  ASSERT_TRUE(save_goal(*db_, goal("a")));
  ASSERT_TRUE(save_goal(*db_, goal("b")));
  EXPECT_EQ(count_contribution(*db_, "a", Platform::Twitch, "e1", 0).value(), std::nullopt);
  EXPECT_EQ(count_contribution(*db_, "a", Platform::Twitch, "e1", 5).value()->current, 5);
  EXPECT_EQ(count_contribution(*db_, "a", Platform::Twitch, "e1", 5).value(), std::nullopt);
  EXPECT_EQ(count_contribution(*db_, "b", Platform::Twitch, "e1", 5).value()->current, 5);
  EXPECT_EQ(count_contribution(*db_, "a", Platform::Kick, "e1", 1).value()->current, 6);

  auto missing = count_contribution(*db_, "nope", Platform::Twitch, "e1", 1);
  ASSERT_FALSE(missing);
  EXPECT_TRUE(test::is_kind<StoreError::Sql>(missing.error()));

  auto reversed = reverse_contributions(*db_, Platform::Twitch, "e1").value();
  ASSERT_EQ(reversed.size(), 2u);
  EXPECT_EQ(stored("a").current, 1);
  EXPECT_EQ(stored("b").current, 0);
  EXPECT_TRUE(reverse_contributions(*db_, Platform::Twitch, "e1").value().empty());
  // A reversed event can be counted again.
  EXPECT_EQ(count_contribution(*db_, "a", Platform::Twitch, "e1", 5).value()->current, 6);
}

TEST_F(GoalsTest, ManualAdditionsSaturateAndMissingGoalsAreNotFound) {
  ASSERT_TRUE(save_goal(*db_, goal("max", std::numeric_limits<std::int64_t>::max())));
  EXPECT_EQ(add_to_goal(*db_, "max", 1).value().current, std::numeric_limits<std::int64_t>::max());
  ASSERT_TRUE(save_goal(*db_, goal("min", 0)));
  ASSERT_TRUE(add_to_goal(*db_, "min", std::numeric_limits<std::int64_t>::min()));
  EXPECT_EQ(add_to_goal(*db_, "min", -1).value().current, std::numeric_limits<std::int64_t>::min());

  auto missing = add_to_goal(*db_, "nope", 1);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), StoreError(StoreError::NotFound{"goal"}));

  exec("UPDATE goals SET goal = 'nope' WHERE id = 'max'");
  auto damaged = add_to_goal(*db_, "max", 1);
  ASSERT_FALSE(damaged);
  EXPECT_TRUE(test::is_kind<StoreError::Json>(damaged.error())) << damaged.error().text();
}

TEST_F(GoalsTest, DeleteTakesContributionsAlong) {
  ASSERT_TRUE(save_goal(*db_, goal("a")));
  ASSERT_TRUE(count_contribution(*db_, "a", Platform::Twitch, "e1", 5));
  ASSERT_TRUE(delete_goal(*db_, "a"));
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM goal_contributions"), 0);
  auto again = delete_goal(*db_, "a");
  ASSERT_FALSE(again);
  EXPECT_EQ(again.error(), StoreError(StoreError::NotFound{"goal"}));
}

TEST_F(GoalsTest, AnUnreadableGoalFailsTheList) {
  ASSERT_TRUE(save_goal(*db_, goal("a")));
  exec("UPDATE goals SET goal = '{' WHERE id = 'a'");
  EXPECT_FALSE(goals(*db_));
}

}  // namespace
}  // namespace qv::store
