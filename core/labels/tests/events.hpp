#pragma once
// Small builders of live events for the tally and label tables.
#include <optional>
#include <string>
#include <utility>

#include "qv/core/events/event.hpp"

namespace qv::labels::testing {

inline Actor person(std::string name, std::optional<std::string> id = std::nullopt, bool anonymous = false) {
  Actor a;
  a.display_name = std::move(name);
  a.id = std::move(id);
  a.anonymous = anonymous;
  return a;
}

inline Event event(EventKind kind, std::optional<std::string> source_id = std::nullopt,
                   Platform platform = Platform::Twitch, EventOrigin origin = EventOrigin::Live,
                   std::int64_t at = 0) {
  Event e;
  e.kind = std::move(kind);
  e.source_id = std::move(source_id);
  e.platform = platform;
  e.origin = origin;
  e.occurred_at = at;
  return e;
}

inline kinds::Tip tip(Actor a, std::int64_t minor, std::string currency,
                      PaymentStatus status = PaymentStatus::Captured) {
  kinds::Tip t;
  t.actor = std::move(a);
  t.money = Money{minor, std::move(currency)};
  t.status = status;
  return t;
}

inline kinds::PaidMessage paid(Actor a, std::int64_t minor, std::string currency) {
  kinds::PaidMessage p;
  p.actor = std::move(a);
  p.money = Money{minor, std::move(currency)};
  return p;
}

inline kinds::Subscription sub(Actor a, std::uint32_t months = 1, std::optional<Actor> gifted_by = std::nullopt) {
  kinds::Subscription s;
  s.actor = std::move(a);
  s.months = months;
  s.gifted_by = std::move(gifted_by);
  return s;
}

inline kinds::GiftBatch gifts(Actor a, std::uint32_t count) {
  kinds::GiftBatch g;
  g.gifter = std::move(a);
  g.count = count;
  return g;
}

inline kinds::PlatformGift cheer(Actor a, std::uint64_t amount, PlatformUnit unit = PlatformUnit::bits()) {
  kinds::PlatformGift g;
  g.actor = std::move(a);
  g.value = PlatformValue{std::move(unit), amount};
  return g;
}

inline kinds::Raid raid(Actor a, std::uint32_t viewers) { return kinds::Raid{std::move(a), viewers}; }

inline kinds::Reversal reversal(std::string id) { return kinds::Reversal{std::move(id), ReversalReason::Refund}; }

}  // namespace qv::labels::testing
