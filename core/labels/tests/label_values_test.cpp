#include "qv/core/labels/label_values.hpp"

#include <gtest/gtest.h>

#include "events.hpp"
#include "qv/core/events/money_ops.hpp"

namespace qv::labels {
namespace {

using namespace testing;

TEST(LabelValues, ApproxUsCents) {
  struct Case {
    std::int64_t minor;
    std::string_view code;
    std::int64_t cents;
  };
  const Case cases[] = {
      {500, "USD", 500},  {50000, "INR", 590}, {1000, "JPY", 650}, {1000, "KRW", 72},
      {100, "XYZ", 100},  // unknown code with two minor digits counts like USD
      {-500, "USD", -500}, {1, "INR", 0},       // truncated toward zero
  };
  for (const Case& c : cases) EXPECT_EQ(static_cast<std::int64_t>(approx_us_cents(c.minor, c.code)), c.cents) << c.code;
  // An unknown code without minor digits counts 100 thousandths of a cent per unit.
  ASSERT_EQ(currency_minor_digits("JPY"), 0u);
  EXPECT_EQ(static_cast<std::int64_t>(approx_us_cents(INT64_MAX, "USD")) , INT64_MAX);
}

TEST(LabelValues, EmptyTally) {
  const PeriodTally t;
  EXPECT_EQ(tips_total_text(t), "0");
  EXPECT_EQ(top_tip_text(t), "");
  EXPECT_EQ(top_supporter_text(t), "");
  EXPECT_EQ(tally_label_value(LabelSource::MonthlyBits, t), "0");
  EXPECT_EQ(tally_label_value(LabelSource::MonthlyTips, t), "0");
  EXPECT_EQ(tally_label_value(LabelSource::TopTipMonthly, t), "");
  EXPECT_EQ(tally_label_value(LabelSource::LatestTip, t), std::nullopt);
  EXPECT_EQ(tally_label_value(LabelSource::HypeTrain, t), std::nullopt);
}

TEST(LabelValues, TipsTotalKeepsCurrenciesApart) {
  PeriodTally t;
  t.count_event(event(tip(person("A", "1"), 50000, "INR"), "a"));
  t.count_event(event(tip(person("B", "2"), 500, "USD"), "b"));
  t.count_event(event(tip(person("C", "3", true), 25000, "INR"), "c"));
  EXPECT_EQ(tips_total_text(t), format_money({75000, "INR"}) + " \u00b7 " + format_money({500, "USD"}));
}

TEST(LabelValues, TopTip) {
  PeriodTally t;
  const Actor anon = person("x", std::nullopt, true);
  t.count_event(event(tip(anon, 1000, "USD"), "a"));
  t.count_event(event(tip(anon, 1000, "USD"), "b"));
  EXPECT_EQ(top_tip_text(t), "Anonymous " + format_money({1000, "USD"}));
  t.count_event(event(tip(person("Kai", "1"), 1500, "USD"), "c"));
  EXPECT_EQ(top_tip_text(t), "Kai " + format_money({1500, "USD"}));

  // Equal value: the smaller name wins; a code kept in lower case is shown upper-cased.
  PeriodTally u;
  u.count_event(event(tip(person("Zed", "1"), 500, "usd"), "a"));
  u.count_event(event(tip(person("Amy", "2"), 500, "USD"), "b"));
  EXPECT_EQ(top_tip_text(u), "Amy " + format_money({500, "USD"}));
  u.count_event(event(tip(person("Zed", "1"), 1, "usd"), "c"));
  EXPECT_EQ(top_tip_text(u), "Zed " + format_money({501, "USD"}));
  EXPECT_EQ(tips_total_text(u), format_money({501, "usd"}) + " \u00b7 " + format_money({500, "USD"}));
}

TEST(LabelValues, TopSupporter) {
  struct Case {
    const char* what;
    std::vector<Event> events;
    std::string text;
  };
  const Actor sub1 = person("Sub", "1");
  const Actor bitty = person("Bitty", "2");
  const Case cases[] = {
      {"raids score nothing", {event(raid(person("R", "9"), 100))}, ""},
      {"501 bits beat one sub",
       {event(sub(sub1)), event(cheer(bitty, 501))},
       "Bitty (501 bits)"},
      {"a tie goes to more subs",
       {event(sub(sub1)), event(cheer(bitty, 500))},
       "Sub (1 sub)"},
      {"money in two currencies, in order of arrival",
       {event(tip(sub1, 50000, "INR"), "a"), event(tip(sub1, 500, "USD"), "b"), event(gifts(sub1, 2)),
        event(cheer(sub1, 1200)), event(cheer(bitty, 1589))},
       "Sub (" + format_money({50000, "INR"}) + ", " + format_money({500, "USD"}) + ", 2 subs, 1,200 bits)"},
      {"a reversed currency drops out",
       {event(tip(sub1, 50000, "INR"), "a"), event(tip(sub1, 500, "USD"), "b"), event(reversal("a"))},
       "Sub (" + format_money({500, "USD"}) + ")"},
      {"equal score and counts: the smaller name",
       {event(cheer(person("Bea", "5"), 10)), event(cheer(person("Al", "6"), 10))},
       "Al (10 bits)"},
  };
  for (const Case& c : cases) {
    const PeriodTally t = PeriodTally::from_events(c.events);
    EXPECT_EQ(top_supporter_text(t), c.text) << c.what;
  }
}

TEST(LabelValues, CountsAndBitsTexts) {
  PeriodTally t;
  t.bits = 1200;
  t.follows = 1200;
  t.subs = 3;
  t.raids = 2;
  EXPECT_EQ(tally_label_value(LabelSource::SessionBits, t), "1,200");
  EXPECT_EQ(tally_label_value(LabelSource::AlltimeFollows, t), "1200");
  EXPECT_EQ(tally_label_value(LabelSource::MonthlySubs, t), "3");
  EXPECT_EQ(tally_label_value(LabelSource::SessionRaids, t), "2");
}

}  // namespace
}  // namespace qv::labels
