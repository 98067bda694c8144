#pragma once
// Test helpers: small events of each alertable kind, built in one line.
#include <optional>
#include <string>

#include "qv/core/alerts/condition.hpp"
#include "qv/core/events/event.hpp"
#include "qv/json/read.hpp"

namespace qv::alerts::testing {

inline Actor who(std::string name, std::optional<std::string> login = std::nullopt, Platform p = Platform::Twitch) {
  Actor a;
  a.platform = p;
  a.display_name = std::move(name);
  a.login = std::move(login);
  return a;
}

inline Event event_of(EventKind kind, Platform p = Platform::Twitch, EventOrigin origin = EventOrigin::Live) {
  Event e;
  e.id = "ev-1";
  e.platform = p;
  e.origin = origin;
  e.kind = std::move(kind);
  return e;
}

inline std::optional<Content> content(std::optional<std::string> text) {
  if (!text) return std::nullopt;
  return Content{*text, {}};
}

inline Event follow(Platform p = Platform::Twitch, EventOrigin origin = EventOrigin::Live) {
  return event_of(kinds::Follow{who("Ann", "ann")}, p, origin);
}
inline Event raid(std::uint32_t viewers) { return event_of(kinds::Raid{who("Cap", "cap"), viewers}); }
inline Event sub(Tier tier, std::uint32_t months, std::optional<std::string> message = std::nullopt,
                 bool gifted = false, Platform p = Platform::Twitch) {
  kinds::Subscription s{who("Ann", "ann"), tier, months, content(message), std::nullopt};
  if (gifted) s.gifted_by = who("Gus", "gus");
  return event_of(std::move(s), p);
}
inline Event gift_batch(std::uint32_t count, Tier tier = Tier1{}) {
  return event_of(kinds::GiftBatch{who("Gus", "gus"), tier, count});
}
inline Event cheer(PlatformUnit unit, std::uint64_t amount, std::optional<std::string> message = std::nullopt,
                   Platform p = Platform::Twitch) {
  return event_of(kinds::PlatformGift{who("Bea", "bea"), PlatformValue{std::move(unit), amount}, content(message)}, p);
}
inline Event tip(std::int64_t minor, std::string currency, PaymentStatus status = PaymentStatus::Captured,
                 std::optional<std::string> message = std::nullopt) {
  kinds::Tip t;
  t.actor = who("Tia");
  t.money = Money{minor, std::move(currency)};
  t.message = std::move(message);
  t.status = status;
  return event_of(std::move(t), Platform::Tips);
}
inline Event paid(std::int64_t minor, std::string currency, std::optional<std::string> message = std::nullopt) {
  return event_of(kinds::PaidMessage{who("Pam", "pam"), Money{minor, std::move(currency)}, content(message), {}},
                  Platform::YouTube);
}
inline Event redeem(std::string reward, std::uint64_t cost, std::optional<std::string> input = std::nullopt) {
  return event_of(kinds::RewardRedemption{who("Rex", "rex"), std::move(reward), cost, std::move(input)});
}

inline Condition cond(std::string_view json) {
  auto c = json::read_text<Condition>(json);
  if (!c) throw std::runtime_error("bad condition fixture: " + std::string(json));
  return *c;
}

}  // namespace qv::alerts::testing
