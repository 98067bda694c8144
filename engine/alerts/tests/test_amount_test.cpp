#include "qv/engine/alerts/test_amount.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qv::engine {
namespace {

Event with_kind(EventKind kind) {
  Event e;
  e.id = "test";
  e.origin = EventOrigin::Test;
  e.kind = std::move(kind);
  return e;
}

kinds::Tip tip_in(std::string currency) {
  kinds::Tip t;
  t.money = Money{100, std::move(currency)};
  return t;
}

std::string error_text(const Result<void, EngineError>& r) { return r ? std::string("ok") : r.error().text(); }

TEST(TestAmount, RefusesAmountsOutOfRangeAndLeavesTheEvent) {
  const double refused[] = {0.0, -0.0, -5.0, std::nan(""), std::numeric_limits<double>::infinity(), 1'000'000'000.5};
  for (double amount : refused) {
    Event e = with_kind(kinds::Raid{{}, 7});
    EXPECT_EQ(error_text(set_test_amount(e, amount)), kTestAmountRangeText) << amount;
    EXPECT_EQ(std::get<kinds::Raid>(e.kind).viewers, 7u);
  }
  Event e = with_kind(kinds::Raid{});
  EXPECT_TRUE(set_test_amount(e, 1'000'000'000.0));
  EXPECT_EQ(std::get<kinds::Raid>(e.kind).viewers, 1'000'000'000u);
}

TEST(TestAmount, RefusesKindsWithoutAnAmount) {
  for (EventKind kind : {EventKind(kinds::Follow{}), EventKind(kinds::ViewerCount{})}) {
    Event e = with_kind(kind);
    EXPECT_EQ(error_text(set_test_amount(e, 5)), kTestAmountKindText);
    EXPECT_EQ(e.kind, kind);
  }
}

TEST(TestAmount, WritesTheKindsUnit) {
  struct Case {
    EventKind kind;
    double amount;
    std::uint64_t expected;
    std::string currency;  // for money
  };
  const Case cases[] = {
      {kinds::Raid{}, 0.4, 1, ""},
      {kinds::Raid{}, 2.5, 3, ""},
      {kinds::Raid{}, 2.4, 2, ""},
      {kinds::Subscription{}, 5000, 1200, ""},
      {kinds::GiftBatch{}, 3, 3, ""},
      {kinds::PlatformGift{}, 1e9, 1'000'000'000, ""},
      {tip_in("usd"), 12.345, 1235, "USD"},
      {tip_in("jpy"), 1500, 1500, "JPY"},
      {tip_in("KWD"), 12.3456, 12346, "KWD"},
      {kinds::PaidMessage{{}, Money{1, "eur"}, {}, {}}, 0.001, 1, "EUR"},
  };
  for (const Case& c : cases) {
    Event e = with_kind(c.kind);
    ASSERT_TRUE(set_test_amount(e, c.amount)) << c.amount;
    std::visit(
        [&](const auto& k) {
          using K = std::decay_t<decltype(k)>;
          if constexpr (std::is_same_v<K, kinds::Raid>) {
            EXPECT_EQ(k.viewers, c.expected);
          }
          if constexpr (std::is_same_v<K, kinds::Subscription>) {
            EXPECT_EQ(k.months, c.expected);
          }
          if constexpr (std::is_same_v<K, kinds::GiftBatch>) {
            EXPECT_EQ(k.count, c.expected);
          }
          if constexpr (std::is_same_v<K, kinds::PlatformGift>) {
            EXPECT_EQ(k.value.amount, c.expected);
          }
          if constexpr (std::is_same_v<K, kinds::Tip> || std::is_same_v<K, kinds::PaidMessage>) {
            EXPECT_EQ(k.money.minor, static_cast<std::int64_t>(c.expected)) << c.amount;
            EXPECT_EQ(k.money.currency, c.currency);
          }
        },
        e.kind);
  }
}

}  // namespace
}  // namespace qv::engine
