#include "qv/core/show/recap.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace qv::show {
namespace {

Actor person(std::string name, bool anonymous = false) {
  Actor a;
  a.display_name = std::move(name);
  a.anonymous = anonymous;
  return a;
}

Event ev(EventKind kind, Platform p = Platform::Twitch, std::optional<std::string> source_id = std::nullopt) {
  Event e;
  e.kind = std::move(kind);
  e.platform = p;
  e.source_id = std::move(source_id);
  return e;
}

kinds::Tip tip(std::string name, std::int64_t minor, std::string cur, PaymentStatus s = PaymentStatus::Captured,
               bool anonymous = false) {
  kinds::Tip t;
  t.actor = person(std::move(name), anonymous);
  t.money = Money{minor, std::move(cur)};
  t.status = s;
  return t;
}

kinds::Subscription sub(std::string name, std::uint32_t months, bool gifted = false) {
  kinds::Subscription s;
  s.actor = person(std::move(name));
  s.months = months;
  if (gifted) s.gifted_by = person("Giver");
  return s;
}

Recap recap_of(const std::vector<Event>& events, std::optional<RecapTotals> totals = std::nullopt) {
  return build_recap(1, std::nullopt, true, events, {{"chatty", 9}}, 42, totals);
}

TEST(Recap, AddToTally) {
  Tally t;
  add_to_tally(t, "USD", 500);
  add_to_tally(t, "EUR", 300);
  add_to_tally(t, "USD", 200);
  add_to_tally(t, "usd", 1);
  EXPECT_EQ(t, (Tally{{"USD", 700}, {"EUR", 300}, {"usd", 1}}));
  add_to_tally(t, "EUR", INT64_MAX);
  EXPECT_EQ(t[1].amount, INT64_MAX);
  add_to_tally(t, "USD", INT64_MIN);
  add_to_tally(t, "USD", INT64_MIN);
  EXPECT_EQ(t[0].amount, INT64_MIN);
}

TEST(Recap, PeopleAndCounts) {
  const Recap r = recap_of({
      ev(kinds::Follow{person("nightowl")}),
      ev(kinds::Follow{person("nightowl")}),
      ev(kinds::Follow{person("nightowl")}, Platform::Kick),
      ev(sub("NightOwl", 12)),
      ev(sub("NightOwl", 1)),
      ev(sub("Gifted", 1, true)),
      ev(kinds::GiftBatch{person("Giver"), {}, 5}),
      ev(tip("Ana", 500, "USD"), Platform::Twitch, "t1"),
      ev(tip("Ana", 300, "EUR"), Platform::Twitch, "t2"),
      ev(tip("Bo", 200, "USD"), Platform::Twitch, "t3"),
      ev(tip("Refunded", 900, "USD"), Platform::Twitch, "t4"),
      ev(kinds::Reversal{"t4", ReversalReason::Refund}),
      ev(tip("Pending", 900, "USD", PaymentStatus::Pending)),
      ev(tip("x", 100, "USD", PaymentStatus::Captured, true)),
      ev(kinds::PlatformGift{person("Bo"), {PlatformUnit::bits(), 100}, {}}),
      ev(kinds::PlatformGift{person("Kay"), {PlatformUnit::kicks(), 100}, {}}),
      ev(kinds::Raid{person("Rex"), 10}),
      ev(kinds::Raid{person("Rex"), 20}),
  });
  EXPECT_EQ(r.follows, 2u);
  EXPECT_EQ(r.new_followers, (std::vector<RecapFollower>{{"nightowl", Platform::Twitch}, {"nightowl", Platform::Kick}}));
  EXPECT_EQ(r.subs, 7u);
  EXPECT_EQ(r.subscribers, (std::vector<RecapSubscriber>{{"NightOwl", 12, 0, Platform::Twitch},
                                                         {"Giver", 0, 5, Platform::Twitch}}));
  EXPECT_EQ(r.tips, (Tally{{"USD", 800}, {"EUR", 300}}));
  EXPECT_EQ(r.bits, 100u);
  ASSERT_EQ(r.tippers.size(), 3u);
  EXPECT_EQ(r.tippers[0].amounts, (Tally{{"USD", 500}, {"EUR", 300}}));
  EXPECT_EQ(r.tippers[1].bits, 100u);
  EXPECT_EQ(r.tippers[2].name, "Anonymous");
  EXPECT_EQ(r.raiders.size(), 2u);
  EXPECT_EQ(r.thanks, (std::vector<std::string>{"NightOwl", "Giver", "Ana", "Bo", "Rex"}));
  EXPECT_EQ(r.messages, 42u);
  EXPECT_EQ(r.peak_viewers, 0u);
  EXPECT_EQ(r.top_chatters, (std::vector<TopChatter>{{"chatty", 9}}));
  EXPECT_EQ(r.started_at, 1);
  EXPECT_TRUE(r.live);
}

TEST(Recap, HiddenEventsLimitsAndTotals) {
  std::vector<Event> events;
  for (int i = 0; i < 250; ++i) events.push_back(ev(kinds::Follow{person("f" + std::to_string(i))}));
  Event hidden = ev(kinds::Follow{person("hidden")});
  hidden.hidden = true;
  events.push_back(hidden);
  const Recap r = recap_of(events);
  EXPECT_EQ(r.follows, 250u);
  EXPECT_EQ(r.new_followers.size(), 200u);
  EXPECT_EQ(r.thanks.size(), 200u);

  RecapTotals totals;
  totals.follows = 3;
  totals.tips = {{"INR", 100}};
  totals.messages = 7;
  totals.peak_viewers = 12;
  const Recap t = recap_of(events, totals);
  EXPECT_EQ(t.follows, 3u);
  EXPECT_EQ(t.tips, (Tally{{"INR", 100}}));
  EXPECT_EQ(t.messages, 7u);
  EXPECT_EQ(t.peak_viewers, 12u);
  EXPECT_EQ(t.new_followers.size(), 200u);

  const Recap empty = build_recap(std::nullopt, std::nullopt, false, {}, {}, 5, std::nullopt);
  EXPECT_EQ(empty.messages, 5u);
  EXPECT_EQ(empty.follows, 0u);
  EXPECT_TRUE(empty.tips.empty());
  EXPECT_TRUE(empty.thanks.empty());
}

}  // namespace
}  // namespace qv::show
