#include "qv/core/labels/hype_train.hpp"

#include <gtest/gtest.h>

#include "events.hpp"

namespace qv::labels {
namespace {

using namespace testing;

constexpr std::int64_t kS = 1000;

Event follow(std::string name, std::int64_t at) {
  return event(kinds::Follow{person(std::move(name))}, std::nullopt, Platform::Twitch, EventOrigin::Live, at);
}

TEST(HypeTrain, StartsWithinTheWindow) {
  HypeTrain t;
  t.on_event(follow("a", 0), 0);
  t.on_event(follow("b", 50 * kS), 50 * kS);
  EXPECT_EQ(t.status(60 * kS).warmup_count, 2u);
  t.on_event(follow("c", 119 * kS), 119 * kS);
  ASSERT_TRUE(t.train);
  EXPECT_EQ(t.train->ends_at, 239 * kS);
  EXPECT_TRUE(t.window.empty());

  HypeTrain late;
  late.on_event(follow("a", 0), 0);
  late.on_event(follow("b", 50 * kS), 50 * kS);
  late.on_event(follow("c", 121 * kS), 121 * kS);
  EXPECT_FALSE(late.train);
  EXPECT_EQ(late.window.size(), 2u);

  // Old, test and gifted-sub events never count.
  HypeTrain none;
  none.train_threshold = 1;
  none.on_event(follow("old", 0), 3'600'001);
  none.on_event(event(kinds::Follow{person("t")}, std::nullopt, Platform::Twitch, EventOrigin::Test), 0);
  none.on_event(event(sub(person("g"), 1, person("giver"))), 0);
  none.on_event(event(tip(person("p"), 100, "USD", PaymentStatus::Pending)), 0);
  EXPECT_FALSE(none.train);
  EXPECT_TRUE(none.window.empty());
}

TEST(HypeTrain, EndGrowsButIsCapped) {
  HypeTrain t;
  for (int i = 0; i < 40; ++i) t.on_event(follow("f" + std::to_string(i), 0), 0);
  EXPECT_EQ(t.train->ends_at, 300 * kS);
  // Jewels and KICKs count for the train.
  t.on_event(event(cheer(person("j"), 5, PlatformUnit::jewels()), std::nullopt, Platform::YouTube), 200 * kS);
  EXPECT_EQ(t.train->ends_at, 315 * kS);
  EXPECT_EQ(t.train->contributions.size(), 41u);
  EXPECT_FALSE(t.expire(314 * kS));
  EXPECT_TRUE(t.expire(315 * kS));
  EXPECT_FALSE(t.train);
}

TEST(HypeTrain, LevelsAndStatus) {
  struct Case {
    int events;
    std::uint32_t level;
  };
  const Case cases[] = {{3, 1}, {7, 1}, {8, 2}, {12, 2}, {13, 3}};
  for (const Case& c : cases) {
    HypeTrain t;
    for (int i = 0; i < c.events; ++i) t.on_event(follow(i % 2 ? "same" : "f" + std::to_string(i), 0), 0);
    const HypeTrainStatus s = t.status(10 * kS);
    EXPECT_TRUE(s.active);
    EXPECT_EQ(s.level, c.level) << c.events;
    EXPECT_EQ(s.events, static_cast<std::uint32_t>(c.events));
    EXPECT_EQ(s.remaining_ms, std::min(120 + 15 * (c.events - 3), 300) * kS - 10 * kS);
    EXPECT_EQ(s.threshold, 3u);
  }
  HypeTrain idle;
  const HypeTrainStatus s = idle.status(0);
  EXPECT_FALSE(s.active);
  EXPECT_EQ(s.ends_at, std::nullopt);
}

TEST(HypeTrain, RefundsCancelAndBlock) {
  HypeTrain t;
  t.on_event(event(tip(person("a", "1"), 100, "USD"), "p1"), 0);
  t.on_event(event(tip(person("b", "2"), 100, "USD"), "p2"), 0);
  t.on_event(event(tip(person("c", "3"), 100, "USD"), "p3"), 0);
  ASSERT_TRUE(t.train);
  t.on_event(event(reversal("p2")), 1 * kS);
  EXPECT_FALSE(t.train);
  ASSERT_EQ(t.window.size(), 2u);
  EXPECT_EQ(t.window[0].key, "twitch:1");
  EXPECT_EQ(t.window[1].key, "twitch:3");

  // A tip whose refund arrived first never joins.
  t.on_event(event(reversal("early")), 2 * kS);
  t.on_event(event(tip(person("d", "4"), 100, "USD"), "early"), 2 * kS);
  EXPECT_EQ(t.window.size(), 2u);
  EXPECT_EQ(contributor_key(Platform::Kick, std::nullopt, "ÀNN"), "kick:name:ànn");
  EXPECT_EQ(contributor_key(Platform::Kick, std::string("77"), "Ann"), "kick:77");
}

TEST(HypeTrain, Values) {
  HypeTrain t;
  for (int i = 0; i < 8; ++i) t.on_event(follow("f" + std::to_string(i), 0), 0);
  t.train->ends_at = 105 * kS;
  EXPECT_EQ(hype_train_values(t, "{value}", 0), "Lv.2 \u00b7 8 events \u00b7 01:45");
  EXPECT_EQ(hype_train_values(t, "{latest}/{contributors}/{timer}", 104 * kS + 999), "f7/8/00:01");
  t.train->ends_at = 3'600 * kS;
  EXPECT_EQ(hype_train_values(t, "{timer}", 0), "1:00:00");
  EXPECT_EQ(hype_train_values(t, "{unclosed", 0), "");
  EXPECT_EQ(hype_train_values(HypeTrain{}, "{value}", 0), "");
}

}  // namespace
}  // namespace qv::labels
