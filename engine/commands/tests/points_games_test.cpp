#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commands_fixture.hpp"
#include "qv/engine/commands/builtin_commands.hpp"
#include "qv/store/viewers/points.hpp"

namespace qv::engine::test {
namespace {

using chat::BuiltinCommand;

class PointsGamesTest : public CommandsTest {
 protected:
  Actor ann = viewer("u1", "Ann");
  Actor bob = viewer("u2", "Bob");
  Actor cy = viewer("u3", "Cy");

  void points_off() { engine_->write_pipeline_state()->bot.loyalty.enabled = false; }
};

TEST_F(PointsGamesTest, RouletteBetsWinsAndLoses) {
  struct Case {
    std::int64_t balance;
    std::string bet;  // empty: no argument
    std::uint8_t win_percent;
    std::uint64_t roll;
    std::string reply;
    std::int64_t after;
  };
  const std::vector<Case> cases = {
      {100, "all", 45, 0, "@Ann won 50 points and now has 150 points!", 150},
      {7, "50%", 45, 99, "@Ann lost 3 points and now has 4 points.", 4},
      {100, "10%%", 45, 44, "@Ann won 10 points and now has 110 points!", 110},
      {5'000, "1,000", 45, 45, "@Ann lost 1,000 points and now has 4,000 points.", 4'000},
      {2, "2", 45, 50, "@Ann lost 2 points and now has 0 points.", 0},
      {100, "1", 0, 0, "@Ann won 1 point and now has 101 points!", 101},
      {100, "1", 0, 1, "@Ann lost 1 point and now has 99 points.", 99},
      {100, "1", 100, 98, "@Ann won 1 point and now has 101 points!", 101},
      {100, "1", 100, 99, "@Ann lost 1 point and now has 99 points.", 99},
      {100, "", 45, 0, "@Ann, bet a number, half, all or a percentage like 10%.", 100},
      {100, "0%", 45, 0, "@Ann, bet a number, half, all or a percentage like 10%.", 100},
      {100, "101%", 45, 0, "@Ann, bet a number, half, all or a percentage like 10%.", 100},
      {100, "lots", 45, 0, "@Ann, bet a number, half, all or a percentage like 10%.", 100},
      {100, "0", 45, 0, "@Ann, the smallest bet is 1 point.", 100},
      {100, "51", 45, 0, "@Ann, the biggest bet is 50 points.", 100},
      {10, "20", 45, 0, "@Ann, you only have 10 points.", 10},
  };
  for (const auto& c : cases) {
    Actor speaker = viewer("r" + std::to_string(&c - cases.data()), "Ann");
    seen(speaker, c.balance);
    modules_.roulette.min_bet = 1;
    modules_.roulette.max_bet = c.bet == "1,000" ? 10'000 : 50;
    modules_.roulette.win_percent = c.win_percent;
    draws({c.roll});
    std::vector<std::string> args;
    if (!c.bet.empty()) args.push_back(c.bet);
    EXPECT_EQ(ask(speaker, BuiltinCommand::Gamble, args), c.reply) << c.bet;
    EXPECT_EQ(balance(speaker), c.after) << c.bet;
  }
}

TEST_F(PointsGamesTest, RouletteRefusalsOutsideTheBet) {
  // Unknown to the store: a balance of 0.
  EXPECT_EQ(ask(ann, BuiltinCommand::Gamble, {"10"}), "@Ann, you only have 0 points.");
  EXPECT_EQ(ask(viewer("", "Anonymous"), BuiltinCommand::Gamble, {"10"}), std::nullopt);

  seen(ann, store::MAX_POINTS - 5);
  modules_.roulette.max_bet = 100;
  draws({0});
  EXPECT_EQ(ask(ann, BuiltinCommand::Gamble, {"10"}), "@Ann, you can't hold any more points.");
  EXPECT_EQ(balance(ann), store::MAX_POINTS - 5);

  engine_->write_pipeline_state()->bot.loyalty.name = "gems";
  draws({99});
  EXPECT_EQ(ask(ann, BuiltinCommand::Gamble, {"10"}), "@Ann lost 10 gems and now has 999,999,999,985 gems.");

  points_off();
  EXPECT_EQ(ask(ann, BuiltinCommand::Gamble, {"10"}), "Points are switched off on this channel.");
}

TEST_F(PointsGamesTest, AcceptedDuelMovesTheStakeToTheWinner) {
  seen(ann, 100);
  seen(bob, 100);
  struct Case {
    std::uint64_t coin;
    std::string reply;
    std::int64_t ann_after, bob_after;
  };
  const std::vector<Case> cases = {
      {1, "Bob wins the duel against Ann and takes 40 points!", 60, 140},
      {2, "Ann wins the duel against Bob and takes 40 points!", 100, 100},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ask(ann, BuiltinCommand::Duel, {"@Bob", "40"}),
              "@Bob, Ann challenges you to a duel for 40 points! Type !accept or !deny within 60 seconds.");
    draws({c.coin});
    EXPECT_EQ(ask(bob, BuiltinCommand::Accept), c.reply);
    EXPECT_EQ(balance(ann), c.ann_after);
    EXPECT_EQ(balance(bob), c.bob_after);
  }
  // The duel is gone once answered.
  EXPECT_EQ(ask(bob, BuiltinCommand::Accept), std::nullopt);
}

TEST_F(PointsGamesTest, DeclinedOrLapsedDuelsLeaveBalancesAlone) {
  seen(ann, 100);
  seen(bob, 100);
  ASSERT_TRUE(ask(ann, BuiltinCommand::Duel, {"bob", "40"}));
  EXPECT_EQ(ask(bob, BuiltinCommand::Decline), "Bob turned down the duel with Ann.");

  modules_.duel.accept_s = 30;
  ASSERT_TRUE(ask(ann, BuiltinCommand::Duel, {"bob", "40"}));
  *clock_ += 30'000;
  draws({1});
  EXPECT_EQ(ask(bob, BuiltinCommand::Accept), std::nullopt);
  EXPECT_EQ(balance(ann), 100);
  EXPECT_EQ(balance(bob), 100);
  // A lapsed duel no longer blocks a new one.
  EXPECT_EQ(ask(ann, BuiltinCommand::Duel, {"bob", "40"}),
            "@Bob, Ann challenges you to a duel for 40 points! Type !accept or !deny within 30 seconds.");
}

TEST_F(PointsGamesTest, ChallengeRefusals) {
  seen(ann, 100);
  seen(bob, 100);
  seen(cy, 100);
  struct Case {
    Actor speaker;
    std::vector<std::string> args;
    std::optional<std::string> reply;
  };
  const std::vector<Case> cases = {
      {ann, {}, "@Ann, duel someone: !duel @name 100"},
      {ann, {"@@"}, "@Ann, duel someone: !duel @name 100"},
      {ann, {"@ANN", "10"}, "@Ann, you can't duel yourself."},
      {ann, {"@Ghost", "10"}, "I haven't seen @Ghost in chat yet."},
      {ann, {"@Bob"}, "@Ann, say how much: !duel @Bob 100"},
      {ann, {"@Bob", "lots"}, "@Ann, say how much: !duel @Bob 100"},
      {ann, {"@Bob", "0"}, "@Ann, the smallest bet is 1 point."},
      {ann, {"@Bob", "20000"}, "@Ann, the biggest bet is 10,000 points."},
      {ann, {"@Bob", "101"}, "@Ann, you only have 100 points."},
      {viewer("", "Anonymous"), {"@Bob", "10"}, std::nullopt},
      {ann,
       {"@Bob", "10"},
       "@Bob, Ann challenges you to a duel for 10 points! Type !accept or !deny within 60 seconds."},
      {ann, {"@Cy", "10"}, "@Ann, You already have a duel waiting."},
      {cy, {"@bob", "10"}, "@Cy, They already have a duel waiting."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ask(c.speaker, BuiltinCommand::Duel, c.args), c.reply)
        << c.speaker.display_name << " " << (c.args.empty() ? "" : c.args[0]);
  }
  EXPECT_EQ(balance(ann), 100);

  points_off();
  EXPECT_EQ(ask(cy, BuiltinCommand::Duel, {"@Ann", "10"}), "Points are switched off on this channel.");
  // Answering a pending duel still works with points off.
  EXPECT_EQ(ask(bob, BuiltinCommand::Decline), "Bob turned down the duel with Ann.");
}

TEST_F(PointsGamesTest, TheBookHoldsTwoHundredDuels) {
  for (int i = 0; i < 200; ++i) {
    engage::PendingDuel duel{"twitch", "x" + std::to_string(i), "X", "t" + std::to_string(i), 1, kNow + 1'000};
    ASSERT_EQ(tools_.duels->offer(std::move(duel), kNow), std::nullopt);
  }
  seen(ann, 100);
  seen(bob, 100);
  EXPECT_EQ(ask(ann, BuiltinCommand::Duel, {"@Bob", "10"}), "@Ann, Too many duels at once; try again in a minute.");
  *clock_ += 1'000;
  EXPECT_EQ(ask(ann, BuiltinCommand::Duel, {"@Bob", "10"}),
            "@Bob, Ann challenges you to a duel for 10 points! Type !accept or !deny within 60 seconds.");
}

TEST_F(PointsGamesTest, TheOpponentAnswersByLoginOrDisplayName) {
  seen(ann, 100);
  Actor typed = viewer("u9", "BoB");
  seen(typed, 100);
  struct Case {
    Actor answering;
    std::optional<std::string> reply;
  };
  Actor by_login = viewer("u9", "Robert");
  by_login.login = "bob";
  Actor by_name = viewer("u9", "BOB");
  by_name.login.reset();
  Actor other_login = viewer("u9", "Bob");
  other_login.login = "robert";
  const std::vector<Case> cases = {
      {by_login, "Robert turned down the duel with Ann."},
      {by_name, "BOB turned down the duel with Ann."},
      {other_login, std::nullopt},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(ask(ann, BuiltinCommand::Duel, {"@BoB", "10"}));
    EXPECT_EQ(ask(c.answering, BuiltinCommand::Decline), c.reply) << c.answering.display_name;
    (void)tools_.duels->take("twitch", "bob", kNow);
  }
  // Another platform's viewer of that name has no duel waiting.
  ASSERT_TRUE(ask(ann, BuiltinCommand::Duel, {"@BoB", "10"}));
  Actor kick_bob = by_login;
  kick_bob.platform = Platform::Kick;
  EXPECT_EQ(ask(kick_bob, BuiltinCommand::Decline), std::nullopt);
}

TEST_F(PointsGamesTest, AcceptWhenSomeonesPointsNoLongerCoverTheStake) {
  seen(ann, 100);
  seen(bob, 100);
  const auto challenge = [&](std::string bet) {
    EXPECT_EQ(ask(ann, BuiltinCommand::Duel, {"@Bob", bet}),
              "@Bob, Ann challenges you to a duel for " + bet + " points! Type !accept or !deny within 60 seconds.");
  };

  challenge("40");
  ASSERT_TRUE(store::change_points(*engine_->db(), Platform::Twitch, "u2", -70, false));
  EXPECT_EQ(ask(bob, BuiltinCommand::Accept), "@Bob, you need 40 points to take this duel.");

  challenge("40");
  ASSERT_TRUE(store::change_points(*engine_->db(), Platform::Twitch, "u2", 70, false));
  ASSERT_TRUE(store::change_points(*engine_->db(), Platform::Twitch, "u1", -70, false));
  EXPECT_EQ(ask(bob, BuiltinCommand::Accept), "Ann doesn't have 40 points any more; the duel is off.");
  EXPECT_EQ(balance(ann), 30);
  EXPECT_EQ(balance(bob), 100);

  // A speaker without an id gets nothing, and the duel is used up.
  challenge("10");
  Actor no_id = viewer("", "Bob");
  EXPECT_EQ(ask(no_id, BuiltinCommand::Accept), std::nullopt);
  EXPECT_EQ(ask(bob, BuiltinCommand::Accept), std::nullopt);
}

TEST_F(PointsGamesTest, AWinnerWhoCantHoldTheStakeCallsTheDuelOffWithoutTakingTheLosersPoints) {
  seen(ann, 100);
  seen(bob, store::MAX_POINTS - 10);
  ASSERT_TRUE(ask(ann, BuiltinCommand::Duel, {"@Bob", "40"}));
  draws({1});
  EXPECT_EQ(ask(bob, BuiltinCommand::Accept), "The duel is off: someone's points changed meanwhile.");
  EXPECT_EQ(balance(ann), 100);
  EXPECT_EQ(balance(bob), store::MAX_POINTS - 10);
}

}  // namespace
}  // namespace qv::engine::test
