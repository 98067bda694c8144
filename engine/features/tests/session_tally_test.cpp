#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "qv/engine/features/session_tally.hpp"

namespace qv::engine {
namespace {

Actor who(const std::string& name) {
  Actor a;
  a.platform = Platform::Twitch;
  a.id = name;
  a.display_name = name;
  return a;
}

Event make(EventKind kind, Platform platform = Platform::Twitch) {
  Event e;
  e.id = "e";
  e.platform = platform;
  e.kind = std::move(kind);
  return e;
}

Event tip(const std::string& name, std::int64_t minor, const std::string& currency,
          PaymentStatus status = PaymentStatus::Captured) {
  kinds::Tip t;
  t.actor = who(name);
  t.money = Money{minor, currency};
  t.status = status;
  return make(t, Platform::Tips);
}

Event gifted_sub(const std::string& name) {
  kinds::Subscription s;
  s.actor = who(name);
  s.gifted_by = who("gifter");
  return make(s);
}

Event own_sub(const std::string& name) {
  kinds::Subscription s;
  s.actor = who(name);
  return make(s);
}

Event batch(const std::string& gifter, std::uint32_t count) {
  kinds::GiftBatch b;
  b.gifter = who(gifter);
  b.count = count;
  return make(b);
}

Event cheer(std::uint64_t amount, PlatformUnit unit = PlatformUnit::bits()) {
  kinds::PlatformGift g;
  g.actor = who("c");
  g.value = PlatformValue{std::move(unit), amount};
  return make(g);
}

TEST(SessionTally, TipsAddUpPerCurrencyAndTheTopTipStaysInItsCurrency) {
  SessionTally t;
  for (const auto& e : {tip("a", 500, "USD"), tip("b", 300, "EUR"), tip("c", 700, "USD"), tip("d", 1000, "EUR")}) {
    t.record(e);
  }
  EXPECT_EQ((std::vector<Money>{{1200, "USD"}, {1300, "EUR"}}), t.tips);
  ASSERT_TRUE(t.top_tip);
  EXPECT_EQ((NamedPayment{"c", {700, "USD"}}), *t.top_tip);
  EXPECT_EQ((NamedPayment{"d", {1000, "EUR"}}), *t.latest_tip);
}

TEST(SessionTally, OnlyCapturedTipsCount) {
  for (auto status : {PaymentStatus::Pending, PaymentStatus::Refunded, PaymentStatus::Disputed}) {
    SessionTally t;
    t.record(tip("a", 500, "USD", status));
    EXPECT_TRUE(t.tips.empty());
    EXPECT_FALSE(t.latest_tip);
    EXPECT_FALSE(t.top_tip);
  }
}

TEST(SessionTally, CountsByKind) {
  struct Case {
    const char* name;
    std::vector<Event> events;
    std::uint32_t subs;
    std::optional<std::string> latest_sub;
    std::uint32_t follows;
    std::uint64_t bits;
  };
  kinds::Follow follow{who("f")};
  const std::vector<Case> cases = {
      {"a gifted subscription is left to its batch", {gifted_sub("x")}, 0, std::nullopt, 0, 0},
      {"own subscription", {own_sub("x")}, 1, "x", 0, 0},
      {"a batch of five", {batch("g", 5)}, 5, "g", 0, 0},
      {"follows", {make(follow), make(follow)}, 0, std::nullopt, 2, 0},
      {"bits only", {cheer(100), cheer(50, PlatformUnit::kicks())}, 0, std::nullopt, 0, 100},
      {"bits saturate", {cheer(std::numeric_limits<std::uint64_t>::max()), cheer(5)}, 0, std::nullopt, 0,
       std::numeric_limits<std::uint64_t>::max()},
  };
  for (const auto& c : cases) {
    SessionTally t;
    for (const auto& e : c.events) t.record(e);
    EXPECT_EQ(c.subs, t.subs) << c.name;
    EXPECT_EQ(c.latest_sub, t.latest_sub) << c.name;
    EXPECT_EQ(c.follows, t.follows) << c.name;
    EXPECT_EQ(c.bits, t.bits) << c.name;
  }
}

TEST(SessionTally, ChatLinesPerPlatformAndCreditsResult) {
  SessionTally t;
  kinds::ChatMessage msg{who("m"), {}, std::nullopt, false};
  EXPECT_FALSE(t.record(make(msg, Platform::Twitch)));
  t.record(make(msg, Platform::Twitch));
  t.record(make(msg, Platform::Kick));
  EXPECT_EQ(2u, t.chat_lines[Platform::Twitch]);
  EXPECT_EQ(1u, t.chat_lines[Platform::Kick]);
  EXPECT_TRUE(t.record(make(kinds::Follow{who("new")})));  // a new name in the credits
  SessionTally copy = t.clone();
  EXPECT_EQ(t, copy);
}

}  // namespace
}  // namespace qv::engine
