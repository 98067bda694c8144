#include "qv/core/labels/period_tally.hpp"
#include "qv/core/labels/label_source.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "events.hpp"

namespace qv::labels {
namespace {

using namespace testing;

TEST(LabelSource, ParsesExactNames) {
  EXPECT_EQ(parse_label_source("session_follows"), LabelSource::SessionFollows);
  EXPECT_EQ(parse_label_source("top_supporter_alltime"), LabelSource::TopSupporterAlltime);
  EXPECT_EQ(parse_label_source("hype_train"), LabelSource::HypeTrain);
  EXPECT_EQ(parse_label_source("combo_train"), LabelSource::HypeTrain);
  EXPECT_EQ(parse_label_source("Session_follows"), std::nullopt);
  EXPECT_EQ(parse_label_source(" session_follows"), std::nullopt);
  EXPECT_EQ(parse_label_source(""), std::nullopt);
  for (std::size_t i = 0; i < kLabelSourceCount; ++i) {
    const auto s = static_cast<LabelSource>(i);
    EXPECT_EQ(parse_label_source(label_source_name(s)), s) << i;
  }
  EXPECT_EQ(label_period(LabelSource::LatestRaid), LabelPeriod::Latest);
  EXPECT_EQ(label_period(LabelSource::TopSupporterSession), LabelPeriod::Session);
  EXPECT_EQ(label_period(LabelSource::MonthlyFollows), LabelPeriod::Month);
  EXPECT_EQ(label_period(LabelSource::TopSupporterAlltime), LabelPeriod::Alltime);
  EXPECT_EQ(label_period(LabelSource::HypeTrain), LabelPeriod::Latest);
}

TEST(PeriodTally, CountsByKindAndOnlyLive) {
  PeriodTally t;
  const Actor ana = person("Ana", "1");
  t.count_event(event(kinds::Follow{ana}));
  t.count_event(event(sub(person("Bo", "2"), 1, ana)));  // gifted: counted by its batch
  t.count_event(event(gifts(ana, 5)));
  t.count_event(event(sub(ana)));
  t.count_event(event(cheer(ana, 300)));
  t.count_event(event(cheer(ana, 300, PlatformUnit::kicks())));
  t.count_event(event(raid(person("Cy", "3", true), 40)));
  for (EventOrigin o : {EventOrigin::Test, EventOrigin::Replay, EventOrigin::Backfill}) {
    t.count_event(event(kinds::Follow{ana}, std::nullopt, Platform::Twitch, o));
    t.count_event(event(tip(ana, 500, "USD"), "x", Platform::Twitch, o));
  }
  EXPECT_EQ(t.follows, 1u);
  EXPECT_EQ(t.subs, 6u);
  EXPECT_EQ(t.bits, 300u);
  EXPECT_EQ(t.raids, 1u);
  EXPECT_EQ(t.raid_viewers, 40u);
  EXPECT_TRUE(t.tips.empty());
  const SupporterTotals& s = t.supporters.at("twitch:1");
  EXPECT_EQ(s.subs, 6u);
  EXPECT_EQ(s.bits, 300u);
  // A raider is credited even when flagged anonymous.
  EXPECT_EQ(t.supporters.at("twitch:3").raids, 1u);
  EXPECT_EQ(t.supporters.size(), 2u);
}

TEST(PeriodTally, TipsCountOnceAndReversalsTakeThemBack) {
  PeriodTally t;
  const Actor ana = person("Ana", "1");
  t.count_event(event(tip(ana, 500, "USD", PaymentStatus::Pending), "p1"));
  EXPECT_TRUE(t.tips.empty());
  t.count_event(event(tip(ana, 500, "USD"), "p1"));
  t.count_event(event(tip(ana, 500, "USD"), "p1"));
  t.count_event(event(paid(ana, 0, "USD"), "p0"));
  t.count_event(event(paid(ana, 300, "EUR"), "p2"));
  ASSERT_EQ(t.tips.size(), 2u);
  EXPECT_EQ(t.supporters.at("twitch:1").amounts, (std::vector<Money>{{500, "USD"}, {300, "EUR"}}));

  t.count_event(event(reversal("p1")));
  ASSERT_EQ(t.tips.size(), 1u);
  EXPECT_EQ(t.tips[0].source_id, "p2");
  EXPECT_EQ(t.supporters.at("twitch:1").amounts, (std::vector<Money>{{300, "EUR"}}));
  EXPECT_FALSE(t.seen_source_ids.contains("p1"));

  // After the reversal the same id counts again.
  t.count_event(event(tip(ana, 200, "USD"), "p1"));
  EXPECT_EQ(t.supporters.at("twitch:1").amounts, (std::vector<Money>{{300, "EUR"}, {200, "USD"}}));
  // An unknown id changes nothing.
  const PeriodTally before = t;
  t.reverse_tip("nope");
  EXPECT_EQ(t, before);
}

TEST(PeriodTally, PartialReversalSubtractsAndKeepsEntry) {
  PeriodTally t;
  const Actor ana = person("Ana", "1");
  t.count_event(event(tip(ana, 500, "USD"), "a"));
  t.count_event(event(tip(ana, 200, "USD"), "b"));
  t.count_event(event(sub(ana)));
  t.reverse_tip("a");
  const SupporterTotals& s = t.supporters.at("twitch:1");
  EXPECT_EQ(s.amounts, (std::vector<Money>{{200, "USD"}}));
  t.reverse_tip("b");
  EXPECT_TRUE(t.supporters.at("twitch:1").amounts.empty());
  EXPECT_EQ(t.supporters.at("twitch:1").subs, 1u);
  EXPECT_EQ(t.subs, 1u);
}

TEST(PeriodTally, AnonymousTipsAreNumberedAndNeverSupporters) {
  PeriodTally t;
  const Actor anon = person("someone", "9", true);
  t.count_event(event(tip(anon, 100, "USD"), "a"));
  t.count_event(event(paid(anon, 100, "USD"), "b"));
  ASSERT_EQ(t.tips.size(), 2u);
  EXPECT_EQ(t.tips[0].supporter_key, "anon:0");
  EXPECT_EQ(t.tips[1].supporter_key, "anon:1");
  EXPECT_EQ(t.tips[1].name, "Anonymous");
  EXPECT_TRUE(t.supporters.empty());
  t.reverse_tip("a");
  EXPECT_EQ(t.tips.size(), 1u);
  EXPECT_EQ(t.anonymous_tips, 2u);
}

TEST(PeriodTally, SupporterKeyAndLatestName) {
  PeriodTally t;
  t.count_event(event(tip(person("Rowan"), 100, "USD"), "a"));
  t.count_event(event(tip(person("ROWAN", std::string{}), 100, "USD"), "b"));
  ASSERT_EQ(t.supporters.size(), 1u);
  const auto& [key, s] = *t.supporters.begin();
  EXPECT_EQ(key, "twitch:name:rowan");
  EXPECT_EQ(s.name, "ROWAN");
  EXPECT_EQ(s.amounts, (std::vector<Money>{{200, "USD"}}));
  EXPECT_EQ(supporter_key(Platform::Kick, person("Zoë", "77")), "kick:77");
  EXPECT_EQ(supporter_key(Platform::YouTube, person("ÉMILE")), "youtube:name:émile");
}

TEST(PeriodTally, SaturatesAndRebuildsInOrder) {
  PeriodTally t;
  const Actor ana = person("Ana", "1");
  t.count_event(event(tip(ana, INT64_MAX, "USD"), "a"));
  t.count_event(event(tip(ana, 5, "USD"), "b"));
  EXPECT_EQ(t.supporters.at("twitch:1").amounts[0].minor, INT64_MAX);
  t.count_event(event(cheer(ana, UINT64_MAX)));
  t.count_event(event(cheer(ana, 1)));
  EXPECT_EQ(t.bits, UINT64_MAX);

  // A reversal before its payment takes nothing out; the payment then counts.
  const std::vector<Event> events{event(reversal("z")), event(tip(ana, 100, "USD"), "z")};
  const PeriodTally rebuilt = PeriodTally::from_events(events);
  EXPECT_EQ(rebuilt.tips.size(), 1u);
}

}  // namespace
}  // namespace qv::labels
