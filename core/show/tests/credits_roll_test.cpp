#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qv/core/show/credits.hpp"

namespace qv::show {
namespace {

Actor person(std::string name, bool anonymous = false, RoleFlags r = 0) {
  Actor a;
  a.display_name = std::move(name);
  a.anonymous = anonymous;
  a.roles = r;
  return a;
}

Event live(EventKind kind, std::optional<std::string> source_id = std::nullopt, std::int64_t at = 1000,
           EventOrigin origin = EventOrigin::Live, Platform p = Platform::Twitch) {
  Event e;
  e.kind = std::move(kind);
  e.source_id = std::move(source_id);
  e.occurred_at = at;
  e.origin = origin;
  e.platform = p;
  return e;
}

kinds::Tip tip(Actor a, std::int64_t minor, std::string cur, PaymentStatus s = PaymentStatus::Captured) {
  kinds::Tip t;
  t.actor = std::move(a);
  t.money = Money{minor, std::move(cur)};
  t.status = s;
  return t;
}

kinds::Subscription sub(Actor a, std::uint32_t months) {
  kinds::Subscription s;
  s.actor = std::move(a);
  s.months = months;
  return s;
}

std::vector<std::string> names(const auto& list) {
  std::vector<std::string> out;
  for (const auto& e : list) out.push_back(e.name);
  return out;
}

TEST(CreditsRoll, FollowersCapAndCaseInsensitiveIdentity) {
  Credits c;
  for (int i = 0; i < 200; ++i) EXPECT_TRUE(c.add_event(live(kinds::Follow{person("f" + std::to_string(i))})));
  EXPECT_FALSE(c.add_event(live(kinds::Follow{person("late")})));
  EXPECT_FALSE(c.add_event(live(kinds::Follow{person("F0")})));
  EXPECT_EQ(c.followers.size(), 200u);
  EXPECT_EQ(c.followers[0].name, "f0");
  // The same name on another platform is another person, but the list is full.
  EXPECT_FALSE(c.add_event(live(kinds::Follow{person("f0")}, std::nullopt, 1, EventOrigin::Live, Platform::Kick)));
}

TEST(CreditsRoll, ListsMergeAndSort) {
  Credits c;
  c.add_event(live(kinds::Raid{person("Zed"), 10}));
  c.add_event(live(kinds::Raid{person("amy"), 20}));
  c.add_event(live(kinds::Raid{person("zed"), 25}));
  EXPECT_EQ(names(c.raiders), (std::vector<std::string>{"Zed", "amy"}));
  EXPECT_EQ(c.raiders[0].viewers, 35u);

  c.add_event(live(sub(person("Ola"), 3)));
  EXPECT_TRUE(c.add_event(live(sub(person("Ola"), 12))));
  EXPECT_FALSE(c.add_event(live(sub(person("Ola"), 2))));
  c.add_event(live(sub(person("Bea"), 0)));  // at least one month
  ASSERT_EQ(c.subs.size(), 2u);
  EXPECT_EQ(c.subs[0].months, 12u);
  EXPECT_EQ(c.subs[1].months, 1u);
  EXPECT_EQ(c.subs[1].gifts, 0u);

  kinds::Subscription gifted = sub(person("Gus"), 1);
  gifted.gifted_by = person("Ola");
  EXPECT_FALSE(c.add_event(live(gifted)));

  c.add_event(live(kinds::GiftBatch{person("x", true), {}, 5}));
  c.add_event(live(kinds::GiftBatch{person("Kim"), {}, 5}));
  EXPECT_FALSE(c.add_event(live(kinds::GiftBatch{person("Kim"), {}, 0})));
  EXPECT_EQ(names(c.gifters), (std::vector<std::string>{"Anonymous", "Kim"}));

  c.add_event(live(kinds::ChatMessage{person("mod2", false, roles::MODERATOR), {}, {}, false}));
  c.add_event(live(kinds::ChatMessage{person("Mod1", false, roles::MODERATOR), {}, {}, false}));
  c.add_event(live(kinds::ChatMessage{person("boss", false, roles::MODERATOR | roles::BROADCASTER), {}, {}, false}));
  c.add_event(live(kinds::ChatMessage{person("bot", false, roles::MODERATOR | roles::BOT), {}, {}, false}));
  c.add_event(live(kinds::ChatMessage{person("viewer"), {}, {}, false}));
  EXPECT_EQ(names(c.mods), (std::vector<std::string>{"Mod1", "mod2"}));

  EXPECT_FALSE(c.add_event(live(kinds::Follow{person("hidden", true)})));
  EXPECT_FALSE(c.add_event(live(kinds::Follow{person(" \t ")})));
  EXPECT_TRUE(c.add_event(live(kinds::Follow{person("  Padded  ")})));
  EXPECT_EQ(c.followers.back().name, "Padded");
}

TEST(CreditsRoll, TippersAndGifts) {
  Credits c;
  c.add_event(live(tip(person("Usa"), 400, "USD")));
  c.add_event(live(tip(person("Ind"), 500, "INR")));
  EXPECT_FALSE(c.add_event(live(tip(person("Pend"), 900, "USD", PaymentStatus::Pending))));
  EXPECT_EQ(names(c.tippers), (std::vector<std::string>{"Ind", "Usa"}));  // raw minor units

  kinds::PlatformGift cheer{person("Bitz"), PlatformValue{PlatformUnit::bits(), 100}, {}};
  c.add_event(live(cheer));
  kinds::PlatformGift jewel{person("Bitz"), PlatformValue{PlatformUnit::jewels(), 5}, {}};
  c.add_event(live(jewel));
  ASSERT_EQ(c.tippers.back().name, "Bitz");
  EXPECT_EQ(c.tippers.back().bits, 100u);
  EXPECT_EQ(c.tippers.back().jewels, 5u);
  c.add_event(live(tip(person("Anon", true), 100, "USD")));
  EXPECT_NE(std::find_if(c.tippers.begin(), c.tippers.end(), [](auto& t) { return t.name == "Anonymous"; }),
            c.tippers.end());

  // The whole refund removes the currency and, with nothing else, the tipper.
  EXPECT_TRUE(c.reverse_tip(Platform::Twitch, person("usa"), Money{400, "USD"}));
  EXPECT_EQ(std::count_if(c.tippers.begin(), c.tippers.end(), [](auto& t) { return t.name == "Usa"; }), 0);
  EXPECT_FALSE(c.reverse_tip(Platform::Twitch, person("Ind"), Money{1, "USD"}));
  EXPECT_FALSE(c.reverse_tip(Platform::Kick, person("Ind"), Money{1, "INR"}));
  EXPECT_TRUE(c.reverse_tip(Platform::Twitch, person("Ind"), Money{100, "INR"}));
  EXPECT_EQ(c.tippers[0].amounts, (std::vector<Money>{{400, "INR"}}));
}

TEST(CreditsRoll, OnlyLiveEventsAndStartTime) {
  Credits c;
  EXPECT_FALSE(c.add_event(live(kinds::Follow{person("t")}, std::nullopt, 5, EventOrigin::Test)));
  EXPECT_FALSE(c.add_event(live(kinds::Follow{person("r")}, std::nullopt, 5, EventOrigin::Replay)));
  EXPECT_EQ(c.started_at, std::nullopt);
  c.add_event(live(kinds::StreamOnline{}, std::nullopt, 7));
  EXPECT_EQ(c.started_at, 7);
}

TEST(CreditsRoll, BuildLeavesOutRefundsAndEarlierEvents) {
  std::vector<Event> events{
      live(kinds::Follow{person("early")}, std::nullopt, 10),
      live(tip(person("Refunded"), 500, "USD"), "pay1", 20),
      live(tip(person("Kept"), 500, "USD"), "pay2", 30),
      live(tip(person("OtherPlatform"), 500, "USD"), "pay1", 30, EventOrigin::Live, Platform::Kick),
      live(kinds::Reversal{"pay1", ReversalReason::Refund}, std::nullopt, 40),
  };
  const Credits c = build_credits(events, 15);
  EXPECT_TRUE(c.followers.empty());
  EXPECT_EQ(names(c.tippers), (std::vector<std::string>{"Kept", "OtherPlatform"}));
  EXPECT_EQ(c.started_at, 30);  // skipped events do not start the session
}

}  // namespace
}  // namespace qv::show
