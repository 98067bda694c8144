#include "qv/engine/alerts/test_amount.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "qv/core/events/money_ops.hpp"

namespace qv::engine {
namespace {

// Rounds half away from zero; values past the target's range saturate.
template <class T>
T rounded_clamped(double x, T lo, T hi) {
  const double r = std::round(x);
  if (r <= static_cast<double>(lo)) return lo;
  if (r >= static_cast<double>(hi)) return hi;
  return static_cast<T>(r);
}

void set_money(Money& money, double amount) {
  Money upper = money_new(0, money.currency);
  const double scaled = amount * std::pow(10.0, currency_minor_digits(upper.currency));
  upper.minor = rounded_clamped<std::int64_t>(scaled, 1, std::numeric_limits<std::int64_t>::max());
  money = std::move(upper);
}

}  // namespace

Result<void, EngineError> set_test_amount(Event& event, double amount) {
  if (!std::isfinite(amount) || !(amount > 0) || amount > 1e9) {
    return fail(EngineError(EngineError::Invalid{std::string(kTestAmountRangeText)}));
  }
  constexpr std::uint32_t u32_max = std::numeric_limits<std::uint32_t>::max();
  return std::visit(
      [&](auto& k) -> Result<void, EngineError> {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, kinds::Raid>) {
          k.viewers = rounded_clamped<std::uint32_t>(amount, 1, u32_max);
        } else if constexpr (std::is_same_v<K, kinds::Subscription>) {
          k.months = rounded_clamped<std::uint32_t>(amount, 1, 1200);
        } else if constexpr (std::is_same_v<K, kinds::GiftBatch>) {
          k.count = rounded_clamped<std::uint32_t>(amount, 1, u32_max);
        } else if constexpr (std::is_same_v<K, kinds::PlatformGift>) {
          k.value.amount = rounded_clamped<std::uint64_t>(amount, 1, u32_max);
        } else if constexpr (std::is_same_v<K, kinds::PaidMessage> || std::is_same_v<K, kinds::Tip>) {
          set_money(k.money, amount);
        } else {
          return fail(EngineError(EngineError::Invalid{std::string(kTestAmountKindText)}));
        }
        return {};
      },
      event.kind);
}

}  // namespace qv::engine
