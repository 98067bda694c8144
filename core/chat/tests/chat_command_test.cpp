#include "qv/core/chat/chat_command.hpp"

#include <gtest/gtest.h>

namespace qv::chat {
namespace {

bot::Command command(std::string id, std::string name, std::vector<std::string> aliases = {},
                     std::string response = "hi") {
  bot::Command c;
  c.id = std::move(id);
  c.name = std::move(name);
  c.aliases = std::move(aliases);
  c.response = std::move(response);
  c.enabled = true;
  return c;
}

TEST(ParseChatCommand, Splits) {
  const auto cmd = parse_chat_command("  !Deaths now");
  ASSERT_TRUE(cmd);
  EXPECT_EQ(cmd->word, "!Deaths");
  EXPECT_EQ(cmd->args, (std::vector<std::string_view>{"now"}));
  for (const std::string_view not_command : {"!", "! word", "word!", "hello !x", ""})
    EXPECT_FALSE(parse_chat_command(not_command)) << not_command;
  std::string many = "!x";
  for (int i = 0; i < 25; ++i) many += " w" + std::to_string(i);
  const auto capped = parse_chat_command(many);
  ASSERT_TRUE(capped);
  EXPECT_EQ(capped->args.size(), 20u);
  EXPECT_EQ(capped->args.back(), "w19");
}

TEST(CommandMatches, AsciiCaseOnly) {
  const bot::Command c = command("1", "!Discord", {"!dc", "!café"});
  for (const std::string_view yes : {"!discord", "!DISCORD", "!DC", "!CAFé"})
    EXPECT_TRUE(command_matches(c, yes)) << yes;
  for (const std::string_view no : {"!CAFÉ", "!disc", "discord"}) EXPECT_FALSE(command_matches(c, no)) << no;
}

TEST(CheckCommand, Rules) {
  using K = CommandError::Kind;
  const std::vector<bot::Command> stored{command("self", "!old"), command("2", "!DC")};
  struct Case {
    bot::Command cmd;
    std::optional<K> error;
    std::string message;
  };
  const Case cases[] = {
      {command("a", "!" + std::string(32, 'a')), std::nullopt, ""},
      {command("a", "!" + std::string(33, 'a')), K::BadName,
       "command names start with ! and have no spaces, like !discord"},
      {command("a", "!two words"), K::BadName, ""},
      {command("a", "!a!b"), K::BadName, ""},
      {command("a", "!ok", {""}), K::BadName, ""},
      {command("a", "!café"), std::nullopt, ""},
      {command("a", "!x", {}, "   "), K::EmptyReply, "the reply can't be empty"},
      {command("a", "!x", {}, "{user"), K::BadReply, "reply: a '{' at character 0 is never closed"},
      {command("self", "!old"), std::nullopt, ""},
      {command("a", "!new", {"!dc"}), K::NameTaken, "'!dc' is already used by another command"},
  };
  for (const Case& c : cases) {
    const auto result = check_command(c.cmd, stored);
    if (!c.error) {
      EXPECT_TRUE(result.has_value()) << c.cmd.name << ": " << result.error().message();
      continue;
    }
    ASSERT_FALSE(result.has_value()) << c.cmd.name;
    EXPECT_EQ(result.error().kind, *c.error) << c.cmd.name;
    if (!c.message.empty()) {
      EXPECT_EQ(result.error().message(), c.message);
    }
  }
}

TEST(IsKnownBot, Names) {
  for (const std::string_view yes : {"@NightBot", "  StreamElements ", "SERY_BOT", "@@moobot"})
    EXPECT_TRUE(is_known_bot(yes)) << yes;
  for (const std::string_view no : {"nightbot2", "night bot", ""}) EXPECT_FALSE(is_known_bot(no)) << no;
}

}  // namespace
}  // namespace qv::chat
