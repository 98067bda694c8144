#include "qv/core/chat/builtin_command.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <limits>

#include "qv/core/chat/reply_text.hpp"
#include "qv/text/case_map.hpp"
#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"
#include "qv/time/civil.hpp"

namespace qv::chat {
namespace {

struct Word {
  std::string_view word;
  BuiltinCommand command;
};

constexpr std::array<Word, 21> kWords{{
    {"!8ball", BuiltinCommand::EightBall},     {"!eightball", BuiltinCommand::EightBall},
    {"!gamble", BuiltinCommand::Gamble},       {"!roulette", BuiltinCommand::Gamble},
    {"!duel", BuiltinCommand::Duel},           {"!accept", BuiltinCommand::Accept},
    {"!decline", BuiltinCommand::Decline},     {"!deny", BuiltinCommand::Decline},
    {"!dice", BuiltinCommand::Dice},           {"!roll", BuiltinCommand::Dice},
    {"!followage", BuiltinCommand::Followage}, {"!followed", BuiltinCommand::Followage},
    {"!watchtime", BuiltinCommand::Watchtime}, {"!uptime", BuiltinCommand::Uptime},
    {"!game", BuiltinCommand::Game},           {"!category", BuiltinCommand::Game},
    {"!title", BuiltinCommand::Title},         {"!so", BuiltinCommand::Shoutout},
    {"!shoutout", BuiltinCommand::Shoutout},   {"!quote", BuiltinCommand::Quote},
    {"!quotes", BuiltinCommand::Quote},
}};

constexpr std::size_t kQuoteMaxChars = 400;
constexpr std::int64_t kMsPerMinute = 60'000;
constexpr std::int64_t kMsPerHour = 3'600'000;
constexpr std::int64_t kMsPerDay = 86'400'000;
constexpr std::int64_t kMsPerMonth = 30 * kMsPerDay;
constexpr std::int64_t kMsPerYear = 365 * kMsPerDay;

// An unsigned 32-bit decimal: one optional "+", then digits only.
std::optional<std::uint32_t> parse_u32(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  std::uint32_t out = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return out;
}

// Splits at the first white-space character: the word and the trimmed rest.
std::pair<std::string_view, std::string_view> first_word(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const DecodedChar d = decode_char(text, i);
    if (d.valid && is_white_space(d.value)) return {text.substr(0, i), trim_unicode_ws(text.substr(i))};
    i += d.size;
  }
  return {text, {}};
}

std::optional<std::int64_t> positive_after_hashes(std::string_view text) {
  while (text.starts_with('#')) text.remove_prefix(1);
  const auto n = parse_signed_decimal(text);
  if (!n || *n <= 0) return std::nullopt;
  return n;
}

std::string strip_controls(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const DecodedChar d = decode_char(text, i);
    if (!(d.valid && is_control(d.value))) out.append(text.substr(i, d.size));
    i += d.size;
  }
  return out;
}

std::string unit(std::int64_t n, std::string_view singular, std::string_view plural) {
  return count_with_unit(static_cast<std::uint64_t>(n), singular, plural);
}

std::string pair_words(std::int64_t a, std::string_view a1, std::string_view an, std::int64_t b, std::string_view b1,
                       std::string_view bn) {
  std::string out = unit(a, a1, an);
  if (b == 0) return out;
  return out + ", " + unit(b, b1, bn);
}

std::int64_t saturating_mul(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (!__builtin_mul_overflow(a, b, &out)) return out;
  return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

}  // namespace

BuiltinCommand builtin_command(std::string_view word) {
  const std::string lower = to_lower(word);
  for (const Word& w : kWords)
    if (w.word == lower) return w.command;
  return BuiltinCommand::None;
}

std::string_view builtin_command_group(BuiltinCommand command) {
  switch (command) {
    case BuiltinCommand::EightBall:
      return "eight_ball";
    case BuiltinCommand::Gamble:
      return "roulette";
    case BuiltinCommand::Duel:
    case BuiltinCommand::Accept:
    case BuiltinCommand::Decline:
      return "duel";
    case BuiltinCommand::Dice:
      return "dice";
    case BuiltinCommand::Followage:
      return "followage";
    case BuiltinCommand::Watchtime:
      return "watchtime";
    case BuiltinCommand::Uptime:
      return "uptime";
    case BuiltinCommand::Game:
    case BuiltinCommand::Title:
      return "game_title";
    case BuiltinCommand::Shoutout:
      return "shoutout";
    case BuiltinCommand::Quote:
      return "quotes";
    case BuiltinCommand::None:
      break;
  }
  return {};
}

Result<DiceSpec, std::string> parse_dice_args(std::optional<std::string_view> argument) {
  const std::string_view trimmed = argument ? trim_unicode_ws(*argument) : std::string_view{};
  if (trimmed.empty()) return DiceSpec{1, 6};
  const std::string lower = to_lower(trimmed);
  const std::string_view text = lower;
  std::string_view count_text = "1";
  std::string_view sides_text = text;
  if (const auto d = text.find('d'); d != std::string_view::npos) {
    if (d > 0) count_text = text.substr(0, d);
    sides_text = text.substr(d + 1);
  }
  const auto count = parse_u32(count_text);
  const auto sides = parse_u32(sides_text);
  if (!count || !sides || *count < 1 || *count > 10 || *sides < 2 || *sides > 1000)
    return fail(std::string(kDiceUsage));
  return DiceSpec{*count, *sides};
}

std::string format_dice_roll(std::uint32_t count, std::uint32_t sides, std::span<const std::uint64_t> random_values) {
  const std::size_t n = std::min<std::size_t>(count, random_values.size());
  const std::uint64_t s = sides == 0 ? 1 : sides;
  if (n == 1) return "rolled a d" + std::to_string(sides) + ": " + std::to_string(random_values[0] % s + 1);
  std::string out = "rolled " + std::to_string(count) + "d" + std::to_string(sides) + ": ";
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t die = random_values[i] % s + 1;
    if (i > 0) out += " + ";
    out += std::to_string(die);
    sum += die;
  }
  return out + " = " + std::to_string(sum);
}

QuoteRequest parse_quote_args(std::string_view argument) {
  using K = QuoteRequest::Kind;
  const std::string_view trimmed = trim_unicode_ws(argument);
  if (trimmed.empty()) return {K::Random};
  const auto [word, rest] = first_word(trimmed);
  const std::string verb = to_lower(word);
  if (verb == "add" || verb == "new") {
    const std::string clean = strip_controls(rest);
    std::string_view text = trim_unicode_ws(clean);
    while (text.starts_with('"')) text.remove_prefix(1);
    while (text.ends_with('"')) text.remove_suffix(1);
    text = trim_unicode_ws(text);
    if (text.empty() || char_count(text) > kQuoteMaxChars) return {K::Invalid};
    return {K::Add, 0, std::string(text)};
  }
  if (verb == "rm" || verb == "del" || verb == "delete" || verb == "remove") {
    const auto n = positive_after_hashes(rest);
    if (!n) return {K::Invalid};
    return {K::Remove, *n, {}};
  }
  if (verb == "random") return {K::Random};
  const auto n = positive_after_hashes(verb);
  if (!n) return {K::Random};
  return {K::ById, *n, {}};
}

std::string format_quote(std::uint64_t number, std::string_view text, std::string_view added_by,
                         std::int64_t added_at_ms) {
  const CivilDate date = civil_from_days(floor_div(added_at_ms, kMsPerDay));
  const std::string_view adder = trim_unicode_ws(added_by);
  char stamp[48];
  std::snprintf(stamp, sizeof stamp, "%04lld-%02u-%02u", static_cast<long long>(date.year), date.month, date.day);
  std::string out = "Quote #" + std::to_string(number) + ": \"";
  out += text;
  out += "\" (";
  if (!adder.empty()) {
    out += adder;
    out += ", ";
  }
  out += stamp;
  out += ')';
  return out;
}

std::string format_duration_words(std::int64_t ms) {
  if (ms < kMsPerMinute) return "less than a minute";
  if (ms < kMsPerHour) return unit(ms / kMsPerMinute, "minute", "minutes");
  if (ms < kMsPerDay)
    return pair_words(ms / kMsPerHour, "hour", "hours", (ms / kMsPerMinute) % 60, "minute", "minutes");
  if (ms < kMsPerMonth) return pair_words(ms / kMsPerDay, "day", "days", (ms / kMsPerHour) % 24, "hour", "hours");
  if (ms < kMsPerYear) return pair_words(ms / kMsPerMonth, "month", "months", (ms / kMsPerDay) % 30, "day", "days");
  const std::int64_t rest_days = (ms / kMsPerDay) % 365;
  return pair_words(ms / kMsPerYear, "year", "years", rest_days < 30 ? 0 : rest_days / 30, "month", "months");
}

WagerCheck parse_wager(std::optional<std::string_view> amount, std::int64_t balance, std::int64_t minimum,
                       std::int64_t maximum) {
  using K = WagerCheck::Kind;
  if (!amount) return {K::Unreadable};
  const std::string text = to_lower(trim_unicode_ws(*amount));
  std::int64_t value = 0;
  if (text == "all" || text == "allin" || text == "all-in") {
    value = std::min(maximum, balance);
  } else if (text == "half") {
    value = balance / 2;
  } else if (text.ends_with('%')) {
    std::string_view p = text;
    while (p.ends_with('%')) p.remove_suffix(1);
    const auto percent = parse_signed_decimal(p);
    if (!percent || *percent < 1 || *percent > 100) return {K::Unreadable};
    value = saturating_mul(balance, *percent) / 100;
  } else {
    std::string digits = text;
    std::erase(digits, ',');
    const auto parsed = parse_signed_decimal(digits);
    if (!parsed) return {K::Unreadable};
    value = *parsed;
  }
  if (value < minimum) return {K::BelowMinimum, minimum};
  if (value > maximum) return {K::AboveMaximum, maximum};
  if (value > balance) return {K::NotEnough, balance};
  return {K::Ok, value};
}

}  // namespace qv::chat
