#include "qv/core/alerts/test_events.hpp"

#include <string>

#include "qv/text/case_map.hpp"

namespace qv::alerts {
namespace {

bool one_of(Platform p, std::initializer_list<Platform> allowed) {
  for (Platform a : allowed) {
    if (a == p) return true;
  }
  return false;
}

std::optional<EventKind> demo_kind(std::string_view kind, Platform p) {
  using enum Platform;
  if (kind == "tip") {
    kinds::Tip t;
    t.actor = make_actor(Tips, "Priya");
    t.money = Money{50000, "INR"};
    t.message = "Keep it up!";
    t.provider = PaymentProvider::Razorpay;
    t.payment_ref = "test";
    t.status = PaymentStatus::Captured;
    return t;
  }
  if (kind == "raid" && one_of(p, {Twitch, Kick})) return kinds::Raid{make_actor(p, "CaptainCozy"), 42};
  if (kind == "follow" && one_of(p, {Twitch, Kick})) return kinds::Follow{make_actor(p, "NovaRiver")};
  if (kind == "gift_batch" && one_of(p, {Twitch, YouTube, Kick})) {
    return kinds::GiftBatch{make_actor(p, "GiftGoblin"), Tier1{}, 5};
  }
  if (kind == "subscription" && one_of(p, {Twitch, Kick})) {
    kinds::Subscription s;
    s.actor = make_actor(p, "PixelPanda");
    s.tier = Tier1{};
    s.months = 6;
    s.message = Content{"Six months already, love the streams", {}};
    return s;
  }
  if (kind == "subscription" && p == YouTube) {
    kinds::Subscription s;
    s.actor = make_actor(p, "@maya.sketches");
    s.tier = TierLevel{"lvl1", "Member"};
    s.months = 1;
    return s;
  }
  if (kind == "paid_message" && p == YouTube) {
    kinds::PaidMessage m;
    m.actor = make_actor(p, "Arjun");
    m.money = Money{19900, "INR"};
    m.content = Content{"Super Chat for the win", {}};
    return m;
  }
  if (kind == "platform_gift" && p == Twitch) {
    return kinds::PlatformGift{make_actor(p, "BitBaron"), PlatformValue{PlatformUnit::bits(), 500},
                               Content{"Cheer500 clutch play", {}}};
  }
  if (kind == "platform_gift" && p == YouTube) {
    return kinds::PlatformGift{make_actor(p, "Leena"), PlatformValue{PlatformUnit::jewels(), 500}, std::nullopt};
  }
  if (kind == "platform_gift" && p == Kick) {
    return kinds::PlatformGift{make_actor(p, "KickKing"), PlatformValue{PlatformUnit::kicks(), 100}, std::nullopt};
  }
  if (kind == "reward_redemption" && one_of(p, {Twitch, Kick})) {
    return kinds::RewardRedemption{make_actor(p, "SnackAttack"), "Hydrate!", 500, std::nullopt};
  }
  return std::nullopt;
}

}  // namespace

Actor make_actor(Platform platform, std::string_view name) {
  Actor a;
  a.platform = platform;
  a.display_name = std::string(name);
  a.login = to_lower(name);
  return a;
}

std::optional<Event> demo_event(std::string_view kind, Platform platform, std::int64_t now_ms) {
  auto k = demo_kind(kind, platform);
  if (!k) return std::nullopt;
  Event e;
  e.platform = kind == "tip" ? Platform::Tips : platform;
  e.occurred_at = now_ms;
  e.received_at = now_ms;
  e.origin = EventOrigin::Test;
  e.kind = std::move(*k);
  return e;
}

}  // namespace qv::alerts
