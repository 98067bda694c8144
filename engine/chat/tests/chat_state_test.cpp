#include <gtest/gtest.h>

#include "qv/engine/chat/auto_reply_budget.hpp"
#include "qv/engine/chat/balance_cooldowns.hpp"
#include "qv/engine/chat/counter_book.hpp"
#include "qv/engine/chat/recent_bot_messages.hpp"

namespace qv::engine {
namespace {

constexpr std::int64_t T0 = 1'700'000'000'000;

TEST(AutoReplyBudget, PlatformLimitsWithinTheirWindows) {
  struct Case {
    Platform platform;
    int allowed;
    std::int64_t window_ms;
  };
  for (const Case& c : {Case{Platform::YouTube, 2, 60'000}, Case{Platform::Twitch, 6, 30'000},
                        Case{Platform::Kick, 6, 30'000}}) {
    SCOPED_TRACE(platform_name(c.platform));
    AutoReplyBudget budget;
    for (int i = 0; i < c.allowed; ++i) {
      EXPECT_GT(budget.remaining(c.platform, T0 + i), 0u);
      EXPECT_TRUE(budget.take(c.platform, T0 + i));
    }
    EXPECT_EQ(budget.remaining(c.platform, T0 + c.allowed), 0u);
    EXPECT_FALSE(budget.take(c.platform, T0 + c.allowed));
    // The first reply leaves the window once its age in whole seconds reaches it.
    EXPECT_EQ(budget.remaining(c.platform, T0 + c.window_ms - 1), 0u);
    EXPECT_EQ(budget.remaining(c.platform, T0 + c.window_ms), 1u);
    EXPECT_TRUE(budget.take(c.platform, T0 + c.window_ms));
  }
}

TEST(AutoReplyBudget, PauseHoldsOnlyThatPlatformUntilItEnds) {
  AutoReplyBudget budget;
  budget.pause(Platform::Twitch, 20, T0);
  EXPECT_EQ(budget.remaining(Platform::Twitch, T0 + 19'999), 0u);
  EXPECT_EQ(budget.remaining(Platform::Kick, T0), 6u);
  EXPECT_EQ(budget.remaining(Platform::Twitch, T0 + 20'000), 6u);
  budget.pause(Platform::Kick, ~std::uint64_t{0}, T0);  // saturates instead of wrapping
  EXPECT_EQ(budget.remaining(Platform::Kick, T0 + 1'000'000), 0u);
}

TEST(RecentBotMessages, RecognisesEchoesOnTheSamePlatformForTwoMinutes) {
  RecentBotMessages recent;
  recent.add("  Hello   THERE ", Platform::Twitch, T0);
  struct Case {
    std::string_view text;
    Platform platform;
    std::int64_t at;
    bool echo;
  };
  for (const Case& c : {Case{"hello there", Platform::Twitch, T0 + 119'999, true},
                        Case{"HELLO\tthere", Platform::Twitch, T0, true},
                        Case{"hello there", Platform::Twitch, T0 + 120'000, false},
                        Case{"hello there", Platform::Kick, T0, false},
                        Case{"hello there!", Platform::Twitch, T0, false}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(recent.is_echo(c.text, c.platform, c.at), c.echo);
  }
}

TEST(RecentBotMessages, KeepsTheLast64) {
  RecentBotMessages recent;
  for (int i = 0; i < 65; ++i) recent.add("reply " + std::to_string(i), Platform::Twitch, T0);
  EXPECT_FALSE(recent.is_echo("reply 0", Platform::Twitch, T0));
  EXPECT_TRUE(recent.is_echo("reply 1", Platform::Twitch, T0));
  EXPECT_TRUE(recent.is_echo("reply 64", Platform::Twitch, T0));
}

TEST(BalanceCooldowns, OneAnswerPerViewerPer15Seconds) {
  BalanceCooldowns cooldowns;
  EXPECT_TRUE(cooldowns.try_take(Platform::Twitch, "u1", T0));
  EXPECT_FALSE(cooldowns.try_take(Platform::Twitch, "u1", T0 + 14'999));
  EXPECT_TRUE(cooldowns.try_take(Platform::Kick, "u1", T0));
  EXPECT_TRUE(cooldowns.try_take(Platform::Twitch, "u2", T0));
  EXPECT_TRUE(cooldowns.try_take(Platform::Twitch, "u1", T0 + 15'000));
}

TEST(BalanceCooldowns, PrunesOldEntriesWhenLarge) {
  BalanceCooldowns cooldowns;
  for (int i = 0; i < 10'000; ++i) ASSERT_TRUE(cooldowns.try_take(Platform::Twitch, std::to_string(i), T0));
  EXPECT_TRUE(cooldowns.try_take(Platform::Twitch, "late", T0 + 15'001));
  EXPECT_EQ(cooldowns.size(), 1u);
}

TEST(CounterBook, FindsTheFirstEnabledCommandIgnoringCase) {
  CounterBook book;
  book.set_definitions({{"off", "!deaths", "{count}", false}, {"deaths", "!Deaths", "{count}", true},
                        {"wins", std::nullopt, "{count}", true}});
  auto found = book.by_command("!DEATHS");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->name, "deaths");
  EXPECT_FALSE(book.by_command("!wins"));
  EXPECT_TRUE(book.by_name("wins"));
  const auto before = book.changes();
  book.set_value("deaths", 4);
  EXPECT_EQ(book.value("deaths"), 4);
  EXPECT_EQ(book.value("nothing"), 0);
  EXPECT_EQ(book.changes(), before + 1);
}

}  // namespace
}  // namespace qv::engine
