#include "qv/core/engage/goal_rules.hpp"

#include <cmath>
#include <limits>
#include <variant>

#include "qv/core/events/money_ops.hpp"
#include "qv/text/ascii_case.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::engage {

namespace {

constexpr double kMaxStoredAmount = 1e15;

bool is_currency_code(std::string_view code) {
  if (code.size() != 3) return false;
  for (char c : code)
    if (c < 'A' || c > 'Z') return false;
  return true;
}

bool in_window(const bot::Goal& goal, const Event& event) {
  if (event.origin != EventOrigin::Live) return false;
  if (event.occurred_at < goal.starts_at) return false;
  return !goal.ends_at || event.occurred_at < *goal.ends_at;
}

std::int64_t money_toward(const bot::Goal& goal, const Money& money) {
  if (!goal.currency || !ascii_iequal(*goal.currency, money.currency)) return 0;
  return money.minor > 0 ? money.minor : 0;
}

}  // namespace

std::uint64_t goal_scale(const bot::Goal& goal) {
  if (goal.kind != bot::GoalKind::Tips || !goal.currency) return 1;
  std::uint64_t scale = 1;
  for (std::uint32_t d = currency_minor_digits(ascii_upper(*goal.currency)); d > 0; --d) scale *= 10;
  return scale;
}

bot::GoalView goal_view(const bot::Goal& goal) {
  const auto scale = static_cast<double>(goal_scale(goal));
  return bot::GoalView{goal.id,
                       goal.title,
                       goal.kind,
                       static_cast<double>(goal.target) / scale,
                       static_cast<double>(goal.current) / scale,
                       goal.currency,
                       goal.starts_at,
                       goal.ends_at};
}

Result<std::int64_t, std::string> amount_from_number(const bot::Goal& goal, double number) {
  // x - trunc(x) is NaN for NaN and the infinities, which fails the test as well.
  if (goal.kind != bot::GoalKind::Tips && number - std::trunc(number) != 0.0)
    return fail(std::string("This goal counts whole numbers."));
  const double v = std::round(number * static_cast<double>(goal_scale(goal)));
  if (!std::isfinite(v) || std::fabs(v) > kMaxStoredAmount) return fail(std::string("That amount is too large."));
  return static_cast<std::int64_t>(v);
}

std::int64_t contribution(const bot::Goal& goal, const Event& event) {
  if (!in_window(goal, event)) return 0;
  const EventKind& kind = event.kind;
  switch (goal.kind) {
    case bot::GoalKind::Follows:
      return std::holds_alternative<kinds::Follow>(kind) ? 1 : 0;
    case bot::GoalKind::Subs:
      if (const auto* sub = std::get_if<kinds::Subscription>(&kind)) return sub->gifted_by ? 0 : 1;
      if (const auto* batch = std::get_if<kinds::GiftBatch>(&kind)) return batch->count;
      return 0;
    case bot::GoalKind::Tips:
      if (const auto* paid = std::get_if<kinds::PaidMessage>(&kind)) return money_toward(goal, paid->money);
      if (const auto* tip = std::get_if<kinds::Tip>(&kind))
        return tip->status == PaymentStatus::Captured ? money_toward(goal, tip->money) : 0;
      return 0;
    case bot::GoalKind::Bits:
      if (const auto* gift = std::get_if<kinds::PlatformGift>(&kind)) {
        if (gift->value.unit.kind != PlatformUnit::Kind::Bits) return 0;
        constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
        return static_cast<std::int64_t>(std::min(gift->value.amount, kMax));
      }
      return 0;
    case bot::GoalKind::Custom:
      return 0;
  }
  return 0;
}

Result<bot::Goal, std::string> check_goal(const bot::GoalView& input) {
  std::optional<std::string> currency;
  if (input.currency) currency = ascii_upper(trim_unicode_ws(*input.currency));
  const bool tips = input.kind == bot::GoalKind::Tips;
  if (tips && !(currency && is_currency_code(*currency)))
    return fail(std::string("A tips goal needs a currency, like INR or USD."));
  if (!std::isfinite(input.target) || !(input.target > 0))
    return fail(std::string("The target must be more than zero."));
  if (!tips && input.target - std::trunc(input.target) != 0.0)
    return fail(std::string("The target must be a whole number."));
  if (!tips && input.currency) return fail(std::string("Only tips goals have a currency."));
  const std::size_t title_chars = char_count(trim_unicode_ws(input.title));
  if (title_chars < 1 || title_chars > 80) return fail(std::string("A goal needs a title of up to 80 characters."));

  bot::Goal goal{input.id,        input.title,  input.kind, 0, 0, tips ? currency : std::nullopt,
                 input.starts_at, input.ends_at};
  const std::int64_t target = QV_TRY(amount_from_number(goal, input.target));
  if (target < 1) return fail(std::string("The target is smaller than the currency's smallest unit."));
  goal.target = target;
  return goal;
}

}  // namespace qv::engage
