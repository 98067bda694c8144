// Pending duels: the limit, the two duplicate refusals, lapsing at the exact instant
// and taking a challenge by platform and name.
#include "qv/core/engage/duel_table.hpp"

#include <gtest/gtest.h>

namespace qv::engage {
namespace {

PendingDuel duel(std::string platform, std::string challenger, std::string target, std::int64_t expires = 1000) {
  return PendingDuel{std::move(platform), challenger, challenger + " name", std::move(target), 50, expires};
}

TEST(DuelTable, RefusesRepeatsAndAFullTable) {
  DuelTable t;
  EXPECT_EQ(add_duel(t, duel("twitch", "a", "bob"), 0), std::nullopt);
  EXPECT_EQ(add_duel(t, duel("twitch", "a", "carol"), 0), "You already have a duel waiting.");
  EXPECT_EQ(add_duel(t, duel("kick", "a", "carol"), 0), std::nullopt);
  EXPECT_EQ(add_duel(t, duel("twitch", "z", "BoB"), 0), "They already have a duel waiting.");
  // the challenger test runs over every entry before the target test
  EXPECT_EQ(add_duel(t, duel("kick", "a", "bob"), 0), "You already have a duel waiting.");
  ASSERT_EQ(t.duels.size(), 2u);

  DuelTable full;
  for (int i = 0; i < 200; ++i)
    ASSERT_EQ(add_duel(full, duel("twitch", "c" + std::to_string(i), "t" + std::to_string(i), i < 3 ? 10 : 1000), 0),
              std::nullopt);
  EXPECT_EQ(add_duel(full, duel("twitch", "new", "x"), 5), "Too many duels at once; try again in a minute.");
  // three challenges have lapsed by now and are dropped first
  EXPECT_EQ(add_duel(full, duel("twitch", "new", "x"), 10), std::nullopt);
  EXPECT_EQ(full.duels.size(), 198u);
}

TEST(DuelTable, TakesTheFirstWaitingChallengeAndLapsesAtExpiry) {
  DuelTable t;
  ASSERT_EQ(add_duel(t, duel("twitch", "a", "bob", 500), 0), std::nullopt);
  ASSERT_EQ(add_duel(t, duel("twitch", "b", "ann", 900), 0), std::nullopt);
  ASSERT_EQ(add_duel(t, duel("kick", "c", "cid", 900), 0), std::nullopt);

  EXPECT_EQ(take_duel(t, "kick", "ANN", 0), std::nullopt);
  EXPECT_EQ(take_duel(t, "twitch", "ANN", 0), duel("twitch", "b", "ann", 900));
  EXPECT_EQ(take_duel(t, "twitch", "ann", 0), std::nullopt);
  EXPECT_EQ(take_duel(t, "twitch", "bob", 500), std::nullopt);  // lapsed at exactly 500
  ASSERT_EQ(t.duels.size(), 1u);
  EXPECT_EQ(t.duels[0].target, "cid");
}

}  // namespace
}  // namespace qv::engage
