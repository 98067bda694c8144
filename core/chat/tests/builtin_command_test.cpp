#include "qv/core/chat/builtin_command.hpp"

#include <gtest/gtest.h>

#include <array>

namespace qv::chat {
namespace {

TEST(BuiltinCommand, Words) {
  struct Case {
    std::string_view word;
    BuiltinCommand command;
  };
  const Case cases[] = {
      {"!Roll", BuiltinCommand::Dice},    {"!ROLL", BuiltinCommand::Dice},     {"!8ball", BuiltinCommand::EightBall},
      {"!deny", BuiltinCommand::Decline}, {"!category", BuiltinCommand::Game}, {"!QUOTES", BuiltinCommand::Quote},
      {"!rolls", BuiltinCommand::None},   {"!so2", BuiltinCommand::None},      {"roll", BuiltinCommand::None},
      {"!brb", BuiltinCommand::None},     {"so", BuiltinCommand::None},
  };
  for (const Case& c : cases) EXPECT_EQ(builtin_command(c.word), c.command) << c.word;
  EXPECT_EQ(builtin_command_group(BuiltinCommand::Accept), "duel");
  EXPECT_EQ(builtin_command_group(BuiltinCommand::Title), "game_title");
}

TEST(Dice, ParseArgs) {
  struct Case {
    std::optional<std::string_view> arg;
    std::optional<DiceSpec> spec;
  };
  const Case cases[] = {
      {std::nullopt, DiceSpec{1, 6}}, {"  ", DiceSpec{1, 6}},          {"2d6", DiceSpec{2, 6}},
      {"D20", DiceSpec{1, 20}},       {"d8", DiceSpec{1, 8}},          {"12", DiceSpec{1, 12}},
      {"+3d+4", DiceSpec{3, 4}},      {"10d1000", DiceSpec{10, 1000}}, {"0d6", std::nullopt},
      {"11d6", std::nullopt},         {"2d1", std::nullopt},           {"1d1", std::nullopt},
      {"2d", std::nullopt},           {"2 d6", std::nullopt},          {"-1d6", std::nullopt},
      {"4294967296", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto parsed = parse_dice_args(c.arg);
    if (c.spec) {
      EXPECT_EQ(parsed, *c.spec) << c.arg.value_or("<none>");
    } else {
      EXPECT_EQ(parsed, fail(std::string(kDiceUsage))) << c.arg.value_or("<none>");
    }
  }
}

TEST(Dice, FormatRoll) {
  const std::array<std::uint64_t, 3> values{3, 6, 11};
  EXPECT_EQ(format_dice_roll(3, 6, values), "rolled 3d6: 4 + 1 + 6 = 11");
  EXPECT_EQ(format_dice_roll(1, 6, std::span(values).first(1)), "rolled a d6: 4");
  const std::array<std::uint64_t, 1> big{UINT64_MAX};
  EXPECT_EQ(format_dice_roll(1, 1000, big), "rolled a d1000: 616");
}

TEST(Quote, ParseArgs) {
  using K = QuoteRequest::Kind;
  struct Case {
    std::string arg;
    QuoteRequest out;
  };
  const Case cases[] = {
      {"", {K::Random}},
      {"#12", {K::ById, 12, {}}},
      {"12 extra", {K::ById, 12, {}}},
      {"0", {K::Random}},
      {"abc", {K::Random}},
      {"-3", {K::Random}},
      {"random", {K::Random}},
      {"add", {K::Invalid}},
      {"ADD \"hi\"", {K::Add, 0, "hi"}},
      {"new  \"\" a\tb \x01\"\" ", {K::Add, 0, "ab"}},
      {"add " + std::string(401, 'x'), {K::Invalid}},
      {"add " + std::string(400, 'x'), {K::Add, 0, std::string(400, 'x')}},
      {"del #3", {K::Remove, 3, {}}},
      {"rm ##+4", {K::Remove, 4, {}}},
      {"del", {K::Invalid}},
      {"remove 0", {K::Invalid}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_quote_args(c.arg), c.out) << c.arg;
}

TEST(Quote, Format) {
  // 2025-03-09 12:00 UTC
  EXPECT_EQ(format_quote(7, "gg", "  Sam ", 1'741'521'600'000), "Quote #7: \"gg\" (Sam, 2025-03-09)");
  EXPECT_EQ(format_quote(1, "x", " ", 0), "Quote #1: \"x\" (1970-01-01)");
  EXPECT_EQ(format_quote(2, "x", "", -1), "Quote #2: \"x\" (1969-12-31)");
}

TEST(DurationWords, Cases) {
  constexpr std::int64_t day = 86'400'000;
  struct Case {
    std::int64_t ms;
    std::string_view text;
  };
  const Case cases[] = {
      {-5, "less than a minute"},
      {59'999, "less than a minute"},
      {60'000, "1 minute"},
      {3'599'999, "59 minutes"},
      {3'600'000, "1 hour"},
      {3'660'000, "1 hour, 1 minute"},
      {7'500'000, "2 hours, 5 minutes"},
      {day, "1 day"},
      {3 * day + 4 * 3'600'000, "3 days, 4 hours"},
      {30 * day, "1 month"},
      {70 * day, "2 months, 10 days"},
      {365 * day, "1 year"},
      {(365 + 59) * day, "1 year, 1 month"},
      {(365 + 29) * day, "1 year"},
      {(730 + 364) * day, "2 years, 12 months"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_duration_words(c.ms), c.text) << c.ms;
}

TEST(Wager, Cases) {
  using K = WagerCheck::Kind;
  struct Case {
    std::optional<std::string_view> amount;
    std::int64_t balance, minimum, maximum;
    WagerCheck out;
  };
  const Case cases[] = {
      {std::nullopt, 50, 1, 100, {K::Unreadable}},
      {"all", 50, 10, 10'000, {K::Ok, 50}},
      {" All-In ", 50'000, 10, 10'000, {K::Ok, 10'000}},
      {"all", 5, 10, 10'000, {K::BelowMinimum, 10}},
      {"half", 101, 1, 10'000, {K::Ok, 50}},
      {"150%", 100, 1, 10'000, {K::Unreadable}},
      {"50%", 101, 1, 10'000, {K::Ok, 50}},
      {"50%%", 100, 1, 10'000, {K::Ok, 50}},
      {"%", 100, 1, 10'000, {K::Unreadable}},
      {"1,000", 500, 1, 10'000, {K::NotEnough, 500}},
      {"20000", 50'000, 1, 10'000, {K::AboveMaximum, 10'000}},
      {"abc", 50, 1, 100, {K::Unreadable}},
      {"100%", INT64_MAX, 1, INT64_MAX, {K::Ok, INT64_MAX / 100}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parse_wager(c.amount, c.balance, c.minimum, c.maximum), c.out) << c.amount.value_or("<none>");
}

}  // namespace
}  // namespace qv::chat
