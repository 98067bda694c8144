#include "qv/core/chat/bot_defaults.hpp"

#include <gtest/gtest.h>

#include "qv/core/chat/chat_command.hpp"

namespace qv::chat {
namespace {

TEST(DefaultCommands, List) {
  const auto commands = default_commands();
  ASSERT_EQ(commands.size(), 4u);
  EXPECT_EQ(commands[0].name, "!socials");
  EXPECT_FALSE(commands[0].enabled);
  EXPECT_EQ(commands[1].response, "{user} is lurking. Thanks for hanging out!");
  EXPECT_EQ(commands[1].user_cooldown_s, 300u);
  EXPECT_EQ(commands[2].response, "{uptime_text}");
  EXPECT_EQ(commands[3].roles, RoleLevel::Mods);
  EXPECT_EQ(commands[3].cooldown_s, 5u);
  for (const bot::Command& c : commands) EXPECT_TRUE(check_command(c, {}).has_value()) << c.name;
}

TEST(UptimeVars, Cases) {
  struct Case {
    std::optional<std::int64_t> since;
    std::int64_t now;
    std::string text;
    std::optional<std::string> uptime;
  };
  const Case cases[] = {
      {1'000, 60'000 - 1 + 1'000, "We've been live for 0h 0m.", "0h 0m"},
      {0, (26 * 60 + 3) * 60'000, "We've been live for 26h 3m.", "26h 3m"},
      {5'000'000, 1'000, "We've been live for 0h 0m.", "0h 0m"},
      {std::nullopt, 5, "We're not live right now.", std::nullopt},
  };
  for (const Case& c : cases) {
    templates::TemplateValues values{{"uptime", "stale"}};
    if (!c.uptime) values.clear();
    add_uptime_vars(values, c.since, c.now);
    EXPECT_EQ(values["uptime_text"], c.text);
    EXPECT_EQ(values.contains("uptime") ? std::optional(values["uptime"]) : std::nullopt, c.uptime);
  }
}

TEST(ThankYouVars, Thanks) {
  struct Case {
    std::vector<std::string> names;
    std::string thanks;
  };
  const Case cases[] = {
      {{}, "everyone who stopped by"},
      {{"A"}, "A"},
      {{"A", "B"}, "A and B"},
      {{"A", "B", "C"}, "A, B and C"},
      {{"A", "B", "C", "D", "E", "F", "G", "H"}, "A, B, C, D, E, F, G and H"},
      {{"A", "B", "C", "D", "E", "F", "G", "H", "I"}, "A, B, C, D, E, F, G, H and 1 more"},
  };
  for (const Case& c : cases) EXPECT_EQ(thank_you_vars(c.names, 0, 0, 0).at("thanks"), c.thanks);
  const auto vars = thank_you_vars({}, 12, 3, 7'500'000);
  EXPECT_EQ(vars.at("follows"), "12");
  EXPECT_EQ(vars.at("subs"), "3");
  EXPECT_EQ(vars.at("duration"), "2 hours, 5 minutes");
}

}  // namespace
}  // namespace qv::chat
