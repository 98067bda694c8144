#pragma once
// The bot's own commands that work without setup: the word table, the readers of
// their arguments (dice, quotes, wagers) and the texts they build themselves. The
// engine's chat-command step runs them. Pure; any thread.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "qv/result.hpp"

namespace qv::chat {

enum class BuiltinCommand : std::uint8_t {
  EightBall = 0,
  Gamble = 1,
  Duel = 2,
  Accept = 3,
  Decline = 4,
  Dice = 5,
  Followage = 6,
  Watchtime = 7,
  Uptime = 8,
  Game = 9,
  Title = 10,
  Shoutout = 11,
  Quote = 12,
  None = 255,
};

// The typed word, "!" included, after full lower-casing; None when not built in.
[[nodiscard]] BuiltinCommand builtin_command(std::string_view word);

// The `ModulesConfig` group whose `enabled` flag switches the command ("eight_ball",
// "roulette", "duel", …); empty for None.
[[nodiscard]] std::string_view builtin_command_group(BuiltinCommand command);

inline constexpr std::string_view kDiceUsage = "Roll like !roll 2d6 (1 to 10 dice, 2 to 1000 sides).";

struct DiceSpec {
  std::uint32_t count = 1;  // 1 to 10
  std::uint32_t sides = 6;  // 2 to 1000
  friend bool operator==(const DiceSpec&, const DiceSpec&) = default;
};

// "2d6", "d20", "12" (one die); none or blank is 1d6. The error is kDiceUsage.
[[nodiscard]] Result<DiceSpec, std::string> parse_dice_args(std::optional<std::string_view> argument);

// One die per random value, (value mod sides) + 1: "rolled a d6: 4" or
// "rolled 3d6: 4 + 1 + 6 = 11". `sides` must be at least 1.
[[nodiscard]] std::string format_dice_roll(std::uint32_t count, std::uint32_t sides,
                                           std::span<const std::uint64_t> random_values);

struct QuoteRequest {
  enum class Kind { Random, ById, Add, Remove, Invalid };
  Kind kind = Kind::Random;
  std::int64_t number = 0;  // ById, Remove: above 0
  std::string text;         // Add: 1 to 400 characters
  friend bool operator==(const QuoteRequest&, const QuoteRequest&) = default;
};

[[nodiscard]] QuoteRequest parse_quote_args(std::string_view argument);

// `Quote #7: "text" (Sam, 2025-03-09)`; the date is the UTC day it was added.
[[nodiscard]] std::string format_quote(std::uint64_t number, std::string_view text, std::string_view added_by,
                                       std::int64_t added_at_ms);

// "less than a minute", "2 hours, 5 minutes", "1 year, 3 months": cut down, never
// rounded up; a month is 30 days, a year 365.
[[nodiscard]] std::string format_duration_words(std::int64_t ms);

struct WagerCheck {
  enum class Kind { Ok, Unreadable, BelowMinimum, AboveMaximum, NotEnough };
  Kind kind = Kind::Unreadable;
  std::int64_t amount = 0;  // Ok: the wager; otherwise the bound or the balance it broke
  friend bool operator==(const WagerCheck&, const WagerCheck&) = default;
};

// "all", "half", "25%", "1,000" or a plain number, checked against the bounds and the balance.
[[nodiscard]] WagerCheck parse_wager(std::optional<std::string_view> amount, std::int64_t balance, std::int64_t minimum,
                                     std::int64_t maximum);

}  // namespace qv::chat
