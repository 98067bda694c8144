#include "qv/engine/features/session_tally.hpp"

#include <limits>
#include <type_traits>
#include <variant>

#include "qv/core/labels/period_tally.hpp"

namespace qv::engine {

namespace {

void add_payment(SessionTally& t, const std::string& name, const Money& money) {
  labels::add_money(t.tips, money);
  t.latest_tip = NamedPayment{name, money};
  // Amounts in different currencies are never compared.
  if (!t.top_tip || (t.top_tip->money.currency == money.currency && t.top_tip->money.minor < money.minor)) {
    t.top_tip = NamedPayment{name, money};
  }
}

}  // namespace

bool SessionTally::record(const Event& event) {
  const bool credits_changed = credits.add_event(event);
  std::visit(
      [&](const auto& k) {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, kinds::ChatMessage>) {
          chat_lines[event.platform] += 1;  // wraps
        } else if constexpr (std::is_same_v<K, kinds::Follow>) {
          follows += 1;
          latest_follower = k.actor.display_name;
        } else if constexpr (std::is_same_v<K, kinds::Subscription>) {
          // A gifted subscription is counted by its gift batch.
          if (k.gifted_by) return;
          subs += 1;
          latest_sub = k.actor.display_name;
        } else if constexpr (std::is_same_v<K, kinds::GiftBatch>) {
          subs += k.count;
          latest_sub = k.gifter.display_name;
        } else if constexpr (std::is_same_v<K, kinds::PlatformGift>) {
          if (k.value.unit.kind != PlatformUnit::Kind::Bits) return;
          const std::uint64_t room = std::numeric_limits<std::uint64_t>::max() - bits;
          bits = k.value.amount > room ? std::numeric_limits<std::uint64_t>::max() : bits + k.value.amount;
        } else if constexpr (std::is_same_v<K, kinds::PaidMessage>) {
          add_payment(*this, k.actor.display_name, k.money);
        } else if constexpr (std::is_same_v<K, kinds::Tip>) {
          if (k.status != PaymentStatus::Captured) return;
          add_payment(*this, k.actor.display_name, k.money);
        }
      },
      event.kind);
  return credits_changed;
}

}  // namespace qv::engine
