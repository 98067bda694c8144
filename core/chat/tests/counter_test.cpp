#include "qv/core/chat/counter.hpp"

#include <gtest/gtest.h>

namespace qv::chat {
namespace {

TEST(Counter, WithNameAndReply) {
  const bot::CounterDef def = counter_with_name("boss_kills");
  EXPECT_EQ(def.command, "!boss_kills");
  EXPECT_TRUE(def.enabled);
  EXPECT_EQ(def.reply, "{counter}: {count}");
  EXPECT_EQ(counter_reply(def, 3, "ana"), "Boss Kills: 3");
  bot::CounterDef other = def;
  other.name = "deaths";
  other.reply = "{user} has {count:deaths} / {count:other} {counter}";
  EXPECT_EQ(counter_reply(other, -2, "Ana"), "Ana has -2 /  Deaths");
  other.reply = "{broken";
  EXPECT_EQ(counter_reply(other, 1, "Ana"), "");
}

TEST(Counter, Check) {
  const std::string name_msg = "name: use 1 to 30 lowercase letters, digits or _ (like deaths).";
  const std::string command_msg = "command: start with ! and use letters, digits, - or _ (like !deaths).";
  const std::string reply_msg = "reply: write 1 to 300 characters.";
  struct Case {
    std::string name;
    std::optional<std::string> command;
    std::string reply;
    std::string error;  // empty: passes
  };
  const Case cases[] = {
      {std::string(30, 'a'), std::nullopt, "{count}", ""},
      {std::string(31, 'a'), std::nullopt, "{count}", name_msg},
      {"Deaths", std::nullopt, "{count}", name_msg},
      {"death-count", std::nullopt, "{count}", name_msg},
      {"", std::nullopt, "{count}", name_msg},
      {"deaths", "!", "{count}", command_msg},
      {"deaths", "!Death-Count_2", "{count}", ""},
      {"deaths", "!mort\u00e9", "{count}", command_msg},
      {"deaths", "!" + std::string(33, 'a'), "{count}", command_msg},
      {"deaths", std::nullopt, std::string(300, 'x'), ""},
      {"deaths", std::nullopt, std::string(301, 'x'), reply_msg},
      {"deaths", std::nullopt, "   ", reply_msg},
      {"deaths", std::nullopt, "{a|x}",
       "reply: 'x' isn't a known filter (use upper, lower, title, truncate:N or default:text)"},
  };
  for (const Case& c : cases) {
    const auto result = check_counter(bot::CounterDef{c.name, c.command, c.reply, true});
    if (c.error.empty()) {
      EXPECT_TRUE(result.has_value()) << c.name << " " << c.command.value_or("") << ": " << result.error();
    } else {
      EXPECT_EQ(result, fail(c.error)) << c.name << " " << c.command.value_or("");
    }
  }
}

TEST(Counter, NameFromText) {
  struct Case {
    std::string_view text;
    std::string_view name;
  };
  const Case cases[] = {
      {"Deaths Today!", "deaths_today"},
      {" -- Boss - Kills -- ", "boss_kills"},
      {"Café 2", "caf_2"},
      {"___", ""},
      {"abcdefghijklmnopqrstuvwxyz abcdefgh", "abcdefghijklmnopqrstuvwxyz_abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(counter_name_from_text(c.text), c.name) << c.text;
}

TEST(Counter, TemplateCounters) {
  EXPECT_EQ(template_counters("{count:deaths} and {count:deaths} {user} {count:wins|upper}"),
            (std::vector<std::string>{"deaths", "deaths", "wins"}));
  EXPECT_TRUE(template_counters("{count:deaths").empty());
}

TEST(Counter, ParseArgs) {
  using K = CounterAction::Kind;
  struct Case {
    std::vector<std::string_view> words;
    CounterAction out;
  };
  const Case cases[] = {
      {{}, {K::Show}},
      {{"+"}, {K::Add, 1}},
      {{"UP", "5"}, {K::Add, 5}},
      {{"-", "3"}, {K::Add, -3}},
      {{"down", "-3"}, {K::Add, -3}},
      {{"add", "-3"}, {K::Add, 3}},
      {{"+", "x"}, {K::Invalid}},
      {{"set"}, {K::Invalid}},
      {{"set", "7"}, {K::Set, 7}},
      {{"=7"}, {K::Set, 7}},
      {{"=", "-7"}, {K::Set, -7}},
      {{"=x"}, {K::Invalid}},
      {{"reset"}, {K::Reset}},
      {{"Clear", "9"}, {K::Reset}},
      {{"+5"}, {K::Add, 5}},
      {{"-2"}, {K::Add, -2}},
      {{"-1000000001"}, {K::Invalid}},
      {{"+1x"}, {K::Invalid}},
      {{"hello", "5"}, {K::Show}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_counter_args(c.words), c.out) << (c.words.empty() ? "" : c.words[0]);
}

}  // namespace
}  // namespace qv::chat
