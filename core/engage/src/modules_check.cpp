#include "qv/core/engage/modules_check.hpp"

#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::engage {

std::optional<std::string> check_modules_config(const bot::ModulesConfig& config) {
  constexpr std::int64_t kMaxBet = 1'000'000'000;
  const bot::RouletteConfig& roulette = config.roulette;
  if (roulette.win_percent < 1 || roulette.win_percent > 99) return "roulette.win_percent: between 1 and 99.";
  if (roulette.min_bet < 1 || roulette.max_bet > kMaxBet || roulette.max_bet < roulette.min_bet)
    return "roulette: the smallest bet is at least 1 and no more than the biggest (up to 1,000,000,000).";
  if (config.duel.max_bet < 1 || config.duel.max_bet > kMaxBet) return "duel.max_bet: between 1 and 1,000,000,000.";
  if (config.duel.accept_s < 10 || config.duel.accept_s > 300) return "duel.accept_s: between 10 and 300 seconds.";
  const std::string_view shoutout = trim_unicode_ws(config.shoutout.template_);
  const std::size_t chars = char_count(shoutout);
  if (chars < 1 || chars > 300) return "shoutout.template: write 1 to 300 characters.";
  if (auto parsed = templates::parse_template(shoutout); !parsed)
    return "shoutout.template: " + parsed.error().message();
  return std::nullopt;
}

Result<void, TimerMessageError> template_is_valid(const bot::Timer& timer) {
  if (trim_unicode_ws(timer.message).empty()) return fail(TimerMessageError{EmptyTimerMessage{}});
  if (auto parsed = templates::parse_template(timer.message); !parsed)
    return fail(TimerMessageError{std::move(parsed).error()});
  return {};
}

}  // namespace qv::engage
