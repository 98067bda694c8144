#include "qv/core/labels/latest_labels.hpp"

#include <gtest/gtest.h>

#include "events.hpp"
#include "qv/core/events/money_ops.hpp"

namespace qv::labels {
namespace {

using namespace testing;

TEST(LatestLabels, TextsPerSource) {
  Labels l;
  for (unsigned i = 0; i < 6; ++i) EXPECT_EQ(latest_label_text(l, i), "") << i;
  EXPECT_EQ(latest_label_text(l, 6), std::nullopt);

  l.note_latest(event(kinds::Follow{person("Fay")}));
  l.note_latest(event(sub(person("Sid"))));
  l.note_latest(event(sub(person("Gifted"), 1, person("Gia"))));
  l.note_latest(event(gifts(person("Gia"), 5)));
  l.note_latest(event(tip(person("x", std::nullopt, true), 500, "USD"), "t1"));
  l.note_latest(event(cheer(person("Bo"), 1200)));
  l.note_latest(event(cheer(person("Jo"), 99, PlatformUnit::jewels())));
  l.note_latest(event(cheer(person("Ki"), 99, PlatformUnit::kicks())));
  l.note_latest(event(raid(person("Rex"), 42)));
  l.note_latest(event(kinds::Follow{person("Tess")}, std::nullopt, Platform::Twitch, EventOrigin::Test));

  EXPECT_EQ(latest_label_text(l, 0), "Fay");
  EXPECT_EQ(latest_label_text(l, 1), "Sid");
  EXPECT_EQ(latest_label_text(l, 2), "Gia (5)");
  EXPECT_EQ(latest_label_text(l, 3), "Anonymous " + format_money({500, "USD"}));
  EXPECT_EQ(latest_label_text(l, 4), "Bo 1,200 bits");
  EXPECT_EQ(latest_label_text(l, 5), "Rex (42)");
}

TEST(LatestLabels, TipsAndReversals) {
  Labels l;
  l.note_latest(event(tip(person("Ann"), 100, "USD"), "a"));
  l.note_latest(event(tip(person("Ben"), 200, "USD"), "b"));
  l.note_latest(event(tip(person("Pen"), 900, "USD", PaymentStatus::Pending), "p"));
  l.note_latest(event(paid(person("Zero"), 0, "USD"), "z"));
  EXPECT_EQ(l.latest_tip->name, "Ben");
  l.note_latest(event(reversal("b")));
  EXPECT_EQ(l.latest_tip->name, "Ann");
  l.note_latest(event(reversal("a")));
  EXPECT_EQ(l.latest_tip, std::nullopt);
  // A payment whose refund came first never shows.
  l.note_latest(event(reversal("early")));
  l.note_latest(event(tip(person("Eve"), 100, "USD"), "early"));
  EXPECT_EQ(l.latest_tip, std::nullopt);

  for (int i = 0; i < 40; ++i) l.note_latest(event(tip(person("T" + std::to_string(i)), 100, "USD")));
  EXPECT_EQ(l.recent_tips.size(), kRecentTipsMax);
  EXPECT_EQ(l.recent_tips.front().tip.name, "T8");
}

}  // namespace
}  // namespace qv::labels
