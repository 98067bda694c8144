// Goals: stored amounts against typed numbers, the goal check's order and sentences,
// and what each event adds.
#include "qv/core/engage/goal_rules.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qv::engage {
namespace {

using bot::Goal;
using bot::GoalKind;
using bot::GoalView;

Goal goal_of(GoalKind kind, std::optional<std::string> currency = std::nullopt) {
  Goal g;
  g.kind = kind;
  g.currency = std::move(currency);
  return g;
}

TEST(GoalAmounts, ScaleViewAndTypedNumbers) {
  EXPECT_EQ(goal_scale(goal_of(GoalKind::Tips, "usd")), 100u);
  EXPECT_EQ(goal_scale(goal_of(GoalKind::Tips, "jpy")), 1u);
  EXPECT_EQ(goal_scale(goal_of(GoalKind::Tips, "kwd")), 1000u);
  EXPECT_EQ(goal_scale(goal_of(GoalKind::Tips)), 1u);
  EXPECT_EQ(goal_scale(goal_of(GoalKind::Follows, "USD")), 1u);

  Goal tip = goal_of(GoalKind::Tips, "USD");
  tip.current = 1234;
  tip.target = 5000;
  const GoalView v = goal_view(tip);
  EXPECT_DOUBLE_EQ(v.current, 12.34);
  EXPECT_DOUBLE_EQ(v.target, 50.0);
  Goal follows = goal_of(GoalKind::Follows);
  follows.current = 7;
  EXPECT_DOUBLE_EQ(goal_view(follows).current, 7.0);

  const std::string whole = "This goal counts whole numbers.";
  const std::string large = "That amount is too large.";
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    Goal goal;
    double x;
    Result<std::int64_t, std::string> out;
  };
  const Case cases[] = {
      {goal_of(GoalKind::Follows), 3.0, 3},
      {goal_of(GoalKind::Follows), 3.5, fail(whole)},
      {goal_of(GoalKind::Follows), std::nan(""), fail(whole)},
      {goal_of(GoalKind::Follows), inf, fail(whole)},
      {goal_of(GoalKind::Tips, "USD"), 12.345, 1235},
      {goal_of(GoalKind::Tips, "USD"), -0.005, -1},
      {goal_of(GoalKind::Tips, "JPY"), 500.4, 500},
      {goal_of(GoalKind::Follows), 1e15, 1'000'000'000'000'000},
      {goal_of(GoalKind::Follows), 1e15 + 1, fail(large)},
      {goal_of(GoalKind::Tips, "USD"), 1e13, 1'000'000'000'000'000},
      {goal_of(GoalKind::Tips, "USD"), 1e13 + 1, fail(large)},
      {goal_of(GoalKind::Tips, "USD"), inf, fail(large)},
      {goal_of(GoalKind::Tips), 12.5, 13},
  };
  for (const Case& c : cases) EXPECT_EQ(amount_from_number(c.goal, c.x), c.out) << c.x;
}

TEST(GoalCheck, OrderSentencesAndStoredForm) {
  const std::string currency = "A tips goal needs a currency, like INR or USD.";
  const std::string zero = "The target must be more than zero.";
  struct Case {
    const char* what;
    GoalView in;
    Result<Goal, std::string> out;
  };
  auto view = [](GoalKind kind, double target, std::optional<std::string> cur, std::string title = "Goal") {
    GoalView v;
    v.id = "g1";
    v.title = std::move(title);
    v.kind = kind;
    v.target = target;
    v.currency = std::move(cur);
    v.starts_at = 5;
    v.ends_at = 9;
    return v;
  };
  auto stored = [](GoalKind kind, std::int64_t target, std::optional<std::string> cur, std::string title = "Goal") {
    return Goal{"g1", std::move(title), kind, target, 0, std::move(cur), 5, 9};
  };
  const std::string eighty = std::string(80, 'x');
  const Case cases[] = {
      {"currency tidied", view(GoalKind::Tips, 100, " inr "), stored(GoalKind::Tips, 10000, "INR")},
      {"bad code before bad target", view(GoalKind::Tips, -1, "RUPEE"), fail(currency)},
      {"no currency", view(GoalKind::Tips, -1, std::nullopt), fail(currency)},
      {"blank currency", view(GoalKind::Tips, 5, "  "), fail(currency)},
      {"zero target", view(GoalKind::Follows, 0, std::nullopt), fail(zero)},
      {"NaN target", view(GoalKind::Follows, std::nan(""), std::nullopt), fail(zero)},
      {"fraction", view(GoalKind::Follows, 10.5, std::nullopt),
       fail(std::string("The target must be a whole number."))},
      {"stray currency", view(GoalKind::Follows, 10, ""), fail(std::string("Only tips goals have a currency."))},
      {"title padded", view(GoalKind::Subs, 10, std::nullopt, "  " + eighty + " "),
       stored(GoalKind::Subs, 10, std::nullopt, "  " + eighty + " ")},
      {"title too long", view(GoalKind::Subs, 10, std::nullopt, eighty + "y"),
       fail(std::string("A goal needs a title of up to 80 characters."))},
      {"title blank", view(GoalKind::Subs, 10, std::nullopt, " "),
       fail(std::string("A goal needs a title of up to 80 characters."))},
      {"below a cent", view(GoalKind::Tips, 0.004, "USD"),
       fail(std::string("The target is smaller than the currency's smallest unit."))},
      {"yen rounds up", view(GoalKind::Tips, 0.6, "JPY"), stored(GoalKind::Tips, 1, "JPY")},
      {"too large", view(GoalKind::Bits, 2e15, std::nullopt), fail(std::string("That amount is too large."))},
  };
  for (const Case& c : cases) EXPECT_EQ(check_goal(c.in), c.out) << c.what;
}

Actor viewer() {
  Actor a;
  a.id = "u1";
  a.display_name = "Viewer";
  return a;
}

Event event_of(EventKind kind, std::int64_t at = 100, EventOrigin origin = EventOrigin::Live) {
  Event e;
  e.kind = std::move(kind);
  e.occurred_at = at;
  e.origin = origin;
  return e;
}

TEST(GoalContribution, CountsOnlyLiveEventsInsideTheWindow) {
  Goal follows = goal_of(GoalKind::Follows);
  follows.starts_at = 100;
  follows.ends_at = 200;
  Goal subs = goal_of(GoalKind::Subs);
  Goal usd = goal_of(GoalKind::Tips, "USD");
  Goal no_currency = goal_of(GoalKind::Tips);
  Goal bits = goal_of(GoalKind::Bits);
  Goal custom = goal_of(GoalKind::Custom);

  auto tip = [](std::int64_t minor, std::string cur, PaymentStatus status) {
    kinds::Tip t;
    t.actor = viewer();
    t.money = Money{minor, std::move(cur)};
    t.status = status;
    return t;
  };
  auto gift = [](PlatformUnit unit, std::uint64_t amount) {
    kinds::PlatformGift g;
    g.value = PlatformValue{std::move(unit), amount};
    return g;
  };
  kinds::Subscription gifted;
  gifted.gifted_by = viewer();
  kinds::GiftBatch batch;
  batch.count = 7;

  struct Case {
    const char* what;
    const Goal& goal;
    Event event;
    std::int64_t adds;
  };
  const Case cases[] = {
      {"follow at start", follows, event_of(kinds::Follow{viewer()}, 100), 1},
      {"follow before start", follows, event_of(kinds::Follow{viewer()}, 99), 0},
      {"follow at end", follows, event_of(kinds::Follow{viewer()}, 200), 0},
      {"replayed follow", follows, event_of(kinds::Follow{viewer()}, 150, EventOrigin::Replay), 0},
      {"test follow", follows, event_of(kinds::Follow{viewer()}, 150, EventOrigin::Test), 0},
      {"raid on follows", follows, event_of(kinds::Raid{viewer(), 5}, 150), 0},
      {"bought sub", subs, event_of(kinds::Subscription{}), 1},
      {"gifted sub", subs, event_of(gifted), 0},
      {"gift batch", subs, event_of(batch), 7},
      {"captured usd tip", usd, event_of(tip(500, "usd", PaymentStatus::Captured)), 500},
      {"pending tip", usd, event_of(tip(500, "USD", PaymentStatus::Pending)), 0},
      {"refunded tip", usd, event_of(tip(500, "USD", PaymentStatus::Refunded)), 0},
      {"other currency", usd, event_of(tip(500, "EUR", PaymentStatus::Captured)), 0},
      {"negative tip", usd, event_of(tip(-5, "USD", PaymentStatus::Captured)), 0},
      {"paid message", usd, event_of(kinds::PaidMessage{viewer(), Money{250, "Usd"}, {}, {}}), 250},
      {"goal without currency", no_currency, event_of(tip(500, "USD", PaymentStatus::Captured)), 0},
      {"bits", bits, event_of(gift(PlatformUnit::bits(), 300)), 300},
      {"bits capped", bits, event_of(gift(PlatformUnit::bits(), std::numeric_limits<std::uint64_t>::max())),
       std::numeric_limits<std::int64_t>::max()},
      {"kicks on bits goal", bits, event_of(gift(PlatformUnit::kicks(), 300)), 0},
      {"custom", custom, event_of(kinds::Follow{viewer()}), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(contribution(c.goal, c.event), c.adds) << c.what;
}

}  // namespace
}  // namespace qv::engage
