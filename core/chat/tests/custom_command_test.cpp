#include "qv/core/chat/custom_command.hpp"

#include <gtest/gtest.h>

namespace qv::chat {
namespace {

using K = CommandNotRun::Kind;

bot::Command command(std::string id, std::string name, std::string response, RoleLevel roles = RoleLevel::Everyone,
                     std::uint32_t cooldown_s = 0, std::uint32_t user_cooldown_s = 0) {
  bot::Command c;
  c.id = std::move(id);
  c.name = std::move(name);
  c.response = std::move(response);
  c.roles = roles;
  c.cooldown_s = cooldown_s;
  c.user_cooldown_s = user_cooldown_s;
  c.enabled = true;
  return c;
}

Actor viewer(std::optional<std::string> id, std::string name, RoleFlags r = 0) {
  Actor a;
  a.id = std::move(id);
  a.display_name = std::move(name);
  a.roles = r;
  return a;
}

TEST(RunCustomCommand, Outcomes) {
  bot::Command disabled = command("d", "!dup", "first");
  disabled.enabled = false;
  bot::Command kick_only = command("k", "!kick", "k");
  kick_only.platforms = {Platform::Kick};
  const std::vector<bot::Command> commands{disabled, command("e", "!dup", "second"), kick_only,
                                           command("m", "!mods", "m", RoleLevel::Mods),
                                           command("s", "!subs", "s", RoleLevel::Subs)};
  struct Case {
    std::string_view text;
    Actor author;
    std::optional<CommandNotRun> outcome;  // none: it runs
  };
  const Case cases[] = {
      {"hello", viewer("1", "a"), CommandNotRun{K::NotACommand}},
      {"  !", viewer("1", "a"), CommandNotRun{K::NotACommand}},
      {"!nope", viewer("1", "a"), CommandNotRun{K::Unknown}},
      {"!DUP", viewer("1", "a"), CommandNotRun{K::Disabled}},
      {"!kick", viewer("1", "a"), CommandNotRun{K::WrongPlatform}},
      {"!mods", viewer("1", "a", roles::VIP), CommandNotRun{K::NotAllowed}},
      {"!mods", viewer("1", "a", roles::BROADCASTER), std::nullopt},
      {"!subs", viewer("1", "a", roles::MEMBER), std::nullopt},
      {"!subs", viewer("1", "a", roles::FOUNDER), CommandNotRun{K::NotAllowed}},
  };
  for (const Case& c : cases) {
    CommandCooldowns book;
    const auto result = run_custom_command(commands, book, Platform::Twitch, c.author, c.text, nullptr, 0);
    if (c.outcome) {
      ASSERT_FALSE(result.has_value()) << c.text;
      EXPECT_EQ(result.error(), *c.outcome) << c.text;
    } else {
      EXPECT_TRUE(result.has_value()) << c.text << ": " << result.error().debug_text();
    }
  }
  EXPECT_EQ((CommandNotRun{K::Cooldown, 3}).debug_text(), "Cooldown { seconds_left: 3 }");
}

TEST(RunCustomCommand, Values) {
  const std::vector<bot::Command> commands{
      command("1", "!so", "/{user} {name} [{args}] {platform} {arg1}|{arg2}|{arg10} {target} {game}")};
  const templates::TemplateValues extra{{"game", "Chess"}, {"user", "overwritten"}};
  CommandCooldowns book;
  const Actor author = viewer("9", "Ana");
  EXPECT_EQ(run_custom_command(commands, book, Platform::Kick, author, "!so @@Someone two", &extra, 0),
            "Ana Ana [@@Someone two] Kick @@Someone|two| Someone Chess");
  EXPECT_EQ(run_custom_command(commands, book, Platform::Kick, author, "!so", nullptr, 0), "Ana Ana [] Kick || Ana");
  const std::vector<bot::Command> broken{command("1", "!x", "{oops")};
  EXPECT_EQ(run_custom_command(broken, book, Platform::Kick, author, "!x", nullptr, 0), "");
}

TEST(RunCustomCommand, Cooldowns) {
  const std::vector<bot::Command> commands{command("c", "!c", "ok", RoleLevel::Everyone, 30, 0),
                                           command("u", "!u", "ok", RoleLevel::Everyone, 0, 60)};
  CommandCooldowns book;
  const Actor a = viewer("1", "a");
  const auto run = [&](std::string_view text, const Actor& who, std::int64_t t) {
    return run_custom_command(commands, book, Platform::Twitch, who, text, nullptr, t);
  };
  const std::int64_t t = 1'000'000;
  ASSERT_TRUE(run("!c", a, t));
  EXPECT_EQ(run("!c", a, t + 29'999), fail(CommandNotRun{K::Cooldown, 1}));
  // A moderator skips the cooldown and restarts it for everybody.
  EXPECT_TRUE(run("!c", viewer("2", "m", roles::MODERATOR), t + 20'000));
  EXPECT_EQ(run("!c", a, t + 30'000), fail(CommandNotRun{K::Cooldown, 20}));
  EXPECT_TRUE(run("!c", a, t + 50'000));

  // Viewers without an id share the cooldown of their display name.
  ASSERT_TRUE(run("!u", viewer(std::nullopt, "anon"), t));
  EXPECT_EQ(run("!u", viewer(std::nullopt, "anon"), t + 1'000), fail(CommandNotRun{K::Cooldown, 59}));
  EXPECT_TRUE(run("!u", viewer(std::nullopt, "other"), t + 1'000));
}

TEST(RunCustomCommand, ViewerBookStaysBounded) {
  const std::vector<bot::Command> commands{command("u", "!u", "ok", RoleLevel::Everyone, 0, 3600)};
  CommandCooldowns book;
  for (int i = 0; i < 20'000; ++i)
    ASSERT_TRUE(run_custom_command(commands, book, Platform::Twitch, viewer(std::to_string(i), "v"), "!u", nullptr, i));
  EXPECT_EQ(book.last_used_by_user.size(), 20'000u);
  // All still cooling: the older half (median included) goes, then the new use is booked.
  ASSERT_TRUE(run_custom_command(commands, book, Platform::Twitch, viewer("new", "v"), "!u", nullptr, 20'000));
  EXPECT_EQ(book.last_used_by_user.size(), 10'000u);
  EXPECT_FALSE(book.last_used_by_user.contains({"u", "10000"}));
  EXPECT_TRUE(book.last_used_by_user.contains({"u", "10001"}));
}

TEST(CommandWouldRun, Cases) {
  CommandCooldowns book;
  book.last_used["v"] = 0;
  bot::Command off = command("x", "!x", "x");
  off.enabled = false;
  struct Case {
    bot::Command cmd;
    Actor author;
    bool runs;
  };
  const Case cases[] = {
      {command("m", "!m", "m", RoleLevel::Mods), viewer("1", "a", roles::VIP), false},
      {command("v", "!v", "v", RoleLevel::Vips, 30), viewer("1", "a", roles::MODERATOR), true},
      {command("v", "!v", "v", RoleLevel::Vips, 30), viewer("1", "a", roles::VIP), false},
      {off, viewer("1", "a", roles::BROADCASTER), false},
      {command("v", "!v", "v", RoleLevel::Everyone, 10), viewer("1", "a"), true},  // asked at 10 s
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(command_would_run(cases[i].cmd, book, cases[i].author, 10'000), cases[i].runs) << i;
  EXPECT_TRUE(book.last_used_by_user.empty());
}

}  // namespace
}  // namespace qv::chat
