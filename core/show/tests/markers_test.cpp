#include "qv/core/show/markers.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "qv/core/events/money_ops.hpp"

namespace qv::show {
namespace {

Actor person(std::string name, RoleFlags r = 0) {
  Actor a;
  a.display_name = std::move(name);
  a.roles = r;
  return a;
}

Event live(EventKind kind, EventOrigin origin = EventOrigin::Live) {
  Event e;
  e.kind = std::move(kind);
  e.origin = origin;
  e.platform = Platform::YouTube;
  return e;
}

kinds::Tip tip(std::int64_t minor, std::string cur, std::optional<std::string> message = std::nullopt) {
  kinds::Tip t;
  t.actor = person("Ana");
  t.money = Money{minor, std::move(cur)};
  t.status = PaymentStatus::Captured;
  t.message = std::move(message);
  return t;
}

StreamMarker marker(std::optional<std::int64_t> offset_ms, std::string label, MarkerKind kind = MarkerKind::Scene) {
  StreamMarker m;
  m.offset_ms = offset_ms;
  m.label = std::move(label);
  m.kind = kind;
  return m;
}

TEST(Markers, MomentForEvent) {
  MomentsConfig config;
  config.big_tip = 100;
  config.raid_viewers = 0;
  config.big_sub_gift = 1;
  config.big_gift_value = 100;
  struct Case {
    const char* what;
    Event event;
    bool first = false;
    std::optional<std::string> label;
    MarkerKind kind = MarkerKind::Manual;
  };
  Event shared = live(kinds::ChatMessage{person("Sam"), Content{"hi", {}}, {}, false});
  shared.channel = EventChannel{};
  const Case cases[] = {
      {"own currency, big", live(tip(15000, "USD")), false, "Ana tipped " + format_money({15000, "USD"}), MarkerKind::Tip},
      {"own currency, small", live(tip(9900, "USD")), false, std::nullopt},
      {"other currency at one unit", live(tip(150, "EUR")), false, "Ana tipped " + format_money({150, "EUR"}), MarkerKind::Tip},
      {"other currency below one unit", live(tip(99, "EUR")), false, std::nullopt},
      {"pending tip", live([] { auto t = tip(15000, "USD"); t.status = PaymentStatus::Pending; return t; }()), false, std::nullopt},
      {"backfill never", live(tip(15000, "USD"), EventOrigin::Backfill), false, std::nullopt},
      {"raid of one", live(kinds::Raid{person("Rex"), 1}), false, "Rex raided with 1 viewer", MarkerKind::Raid},
      {"raid of none", live(kinds::Raid{person("Rex"), 0}), false, std::nullopt},
      {"gift of one", live(kinds::GiftBatch{person("Gil"), {}, 1}), false, "Gil gifted 1 sub", MarkerKind::Gift},
      {"cheer", live(kinds::PlatformGift{person("Bo"), {PlatformUnit::bits(), 1200}, {}}), false, "Bo cheered 1,200 bits", MarkerKind::Bits},
      {"jewels", live(kinds::PlatformGift{person("Bo"), {PlatformUnit::jewels(), 500}, {}}), false, "Bo sent 500 jewels", MarkerKind::Bits},
      {"super chat", live(kinds::PaidMessage{person("Cy"), {10000, "USD"}, {}, {}}), false, "Cy sent a Super Chat of " + format_money({10000, "USD"}), MarkerKind::Superchat},
      {"first chatter", live(kinds::ChatMessage{person("Sam"), Content{"hi", {}}, {}, false}), true, "Sam is chatting for the first time", MarkerKind::FirstChatter},
      {"not the first message", live(kinds::ChatMessage{person("Sam"), Content{"hi", {}}, {}, false}), false, std::nullopt},
      {"shared chat", shared, true, std::nullopt},
      {"a bot", live(kinds::ChatMessage{person("Bot", roles::BOT), Content{"hi", {}}, {}, false}), true, std::nullopt},
      {"a follow", live(kinds::Follow{person("F")}), false, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto m = moment_for_event(config, c.event, "USD", c.first);
    ASSERT_EQ(m.has_value(), c.label.has_value()) << c.what;
    if (!m) continue;
    EXPECT_EQ(m->label, *c.label) << c.what;
    EXPECT_EQ(m->kind, c.kind) << c.what;
    EXPECT_EQ(m->big, c.kind != MarkerKind::FirstChatter) << c.what;
    EXPECT_EQ(m->platform, Platform::YouTube);
  }
  EXPECT_EQ(moment_for_event(config, live(tip(15000, "USD", "  thanks\nfor all ")), "USD", false)->note, "thanks for all");
  EXPECT_EQ(moment_for_event(config, live(tip(15000, "USD", " \t ")), "USD", false)->note, std::nullopt);
}

TEST(Markers, CleanText) {
  EXPECT_EQ(clean_marker_text("\x01" "a\x7f" "b\u0085c  "), "a b c");
  const std::string long_text(250, 'x');
  const std::string cleaned = clean_marker_text(long_text);
  EXPECT_EQ(cleaned, std::string(199, 'x') + "\u2026");
  EXPECT_EQ(clean_marker_text(std::string(200, 'y')), std::string(200, 'y'));
}

TEST(Markers, Chapters) {
  const std::vector<StreamMarker> three{marker(40'000, "Raid"), marker(3'000, "Intro"), marker(120'000, "Game")};
  EXPECT_EQ(build_chapters(three).value(), "0:00 Intro\n0:40 Raid\n2:00 Game\n");

  const std::vector<StreamMarker> close{marker(30'000, "a"), marker(35'000, "b")};
  EXPECT_EQ(build_chapters(close).error(),
            "YouTube needs at least 3 chapters, 10 seconds apart; this stream has 2. Scene changes and big moments "
            "make them.");

  std::vector<StreamMarker> mixed{marker(20'000, "<> \t "), marker(30'000, "  One\n<b>two</b> "),
                                  marker(60'000, "Chat", MarkerKind::FirstChatter),
                                  marker(70'000, "Spike", MarkerKind::ChatSpike), marker(std::nullopt, "Untimed"),
                                  marker(3'723'000, "Late"), marker(-5, "Negative")};
  EXPECT_EQ(build_chapters(mixed).value(), "0:00 Negative\n0:30 One b two /b\n1:02:03 Late\n");

  std::vector<StreamMarker> many;
  for (int i = 1; i <= 60; ++i) many.push_back(marker(i * 60'000, "m" + std::to_string(i)));
  const std::string lines = build_chapters(many).value();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 50);

  EXPECT_EQ(chapter_line(545'000, "x"), "9:05 x\n");
  EXPECT_EQ(chapter_line(3'599'999, "x"), "59:59 x\n");
  EXPECT_EQ(chapter_line(-1, "x"), "0:00 x\n");
}

TEST(Markers, CsvAndText) {
  StreamMarker formula = marker(307'000, "=SUM(A1)", MarkerKind::Tip);
  formula.platform = Platform::Twitch;
  formula.clip = true;
  formula.at = 1700000000000;
  StreamMarker quoted = marker(std::nullopt, "say \"hi\"\tnow", MarkerKind::FirstChatter);
  quoted.at = 5;
  StreamMarker late = marker(450'000'000, "-1", MarkerKind::Manual);
  StreamMarker negative = marker(-1500, "@me", MarkerKind::Clip);
  const std::vector<StreamMarker> ms{formula, quoted, late, negative};
  EXPECT_EQ(markers_csv(ms),
            "timecode,offset_seconds,kind,label,platform,clip,unix_ms\n"
            "00:05:07,307,tip,\"'=SUM(A1)\",Twitch,yes,1700000000000\n"
            ",,first_chatter,\"say \"\"hi\"\" now\",,no,5\n"
            "125:00:00,450000,manual,\"'-1\",,no,0\n"
            "00:00:00,-1,clip,\"'@me\",,no,0\n");
  EXPECT_EQ(markers_text(ms),
            "00:05:07  =SUM(A1) [clip saved]\n"
            "--:--:--  say \"hi\" now\n"
            "125:00:00  -1\n"
            "00:00:00  @me\n");
}

}  // namespace
}  // namespace qv::show
