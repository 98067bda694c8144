// An alert design's look for an event: look keys with fallbacks and platform overrides,
// applying the look, intensity and reading aloud.
#include "qv/core/alerts/design_look.hpp"

#include <gtest/gtest.h>

#include "sample_events.hpp"

namespace qv::alerts {
namespace {

using namespace testing;
using designs::LookKey;

designs::DesignVariation dv(std::string id, std::optional<Condition> c = std::nullopt, std::int32_t priority = 0) {
  designs::DesignVariation v;
  v.id = std::move(id);
  v.condition = std::move(c);
  v.priority = priority;
  return v;
}

designs::EventLooks looks(std::vector<designs::DesignVariation> v) { return designs::EventLooks{std::move(v)}; }

// "key/variation" or "none".
std::string chosen(const designs::AlertContent& content, const Event& e) {
  const auto c = look_for(content, e);
  if (!c) return "none";
  return std::string(json::enum_of<LookKey>.name_of(c->key)) + "/" + c->variation->id;
}

TEST(DesignLook, LookKeysFallbacksAndOverrides) {
  const Condition yes = cond(R"({"type":"all","of":[]})");
  const Condition no = cond(R"({"type":"any","of":[]})");
  designs::AlertContent c;
  c.events[LookKey::Sub] = looks({dv("sub")});
  c.events[LookKey::Kicks] = looks({dv("kicks")});
  c.events[LookKey::Bits] = looks({dv("bits")});
  c.events[LookKey::Follow] = looks({dv("only-conditional", no)});
  c.events[LookKey::Tip] = looks({dv("d"), dv("p10a", yes, 10), dv("p10b", yes, 10), dv("p5", yes, 5)});
  c.events[LookKey::Raid] = looks({dv("r")});
  c.platform_events[Platform::Kick][LookKey::Bits] = looks({dv("kick-bits")});
  c.platform_events[Platform::Kick][LookKey::Follow] = looks({dv("kick-follow")});

  struct Case {
    const char* what;
    Event event;
    std::string expected;
  };
  const Case cases[] = {
      {"resub falls back to sub", sub(Tier1{}, 14), "resub/sub"},
      {"first month is a sub", sub(Tier1{}, 1), "sub/sub"},
      {"youtube membership falls back to sub", sub(Tier1{}, 1, std::nullopt, false, Platform::YouTube), "member/sub"},
      {"gift falls back to sub", gift_batch(3), "gift/sub"},
      {"platform map is searched first", cheer(PlatformUnit::kicks(), 5, std::nullopt, Platform::Kick),
       "kicks/kick-bits"},
      {"kicks elsewhere", cheer(PlatformUnit::kicks(), 5), "kicks/kicks"},
      {"jewels fall back to bits", cheer(PlatformUnit::jewels(), 5), "jewels/bits"},
      {"other units are bits", cheer(PlatformUnit::named("x"), 5), "bits/bits"},
      {"a present key without a fitting look ends the search", follow(), "none"},
      {"platform map without the key falls through", raid(3), "raid/r"},
      {"highest priority, earlier on ties", tip(100, "USD"), "tip/p10a"},
      {"superchat falls back to tip", paid(100, "USD"), "superchat/p10a"},
      {"no look for redemptions", redeem("x", 1), "none"},
      {"no key for chat", event_of(kinds::ChatMessage{}), "none"},
  };
  for (const Case& k : cases) EXPECT_EQ(chosen(c, k.event), k.expected) << k.what;

  designs::AlertContent no_youtube_sub;
  no_youtube_sub.events[LookKey::Resub] = looks({dv("resub")});
  EXPECT_EQ(chosen(no_youtube_sub, sub(Tier1{}, 1, std::nullopt, false, Platform::YouTube)), "none");
  EXPECT_EQ(look_for(designs::DesignContent(designs::ThemeContent{}), follow()), std::nullopt);
}

TEST(DesignLook, AppliesTheLook) {
  designs::Design design;
  design.id = "d1";
  design.branded = true;
  designs::DesignVariation v = dv("v1");
  v.look.title = "{name} sent {value}";
  v.look.body = "{message|upper}";
  v.look.media = {looks::MediaKind::Image, "img7", std::nullopt};
  v.look.sound.ref = "asset:ding.mp3";
  v.look.sound.volume = 150;
  v.look.duration_ms = 500;
  v.look.css = ".x{}";

  RenderedAlert a;
  a.layout = "stack";
  render_alert_text(a, design, LookKey::Bits, v, cheer(PlatformUnit::bits(), 1000, "gg"));
  EXPECT_EQ(a.title, "Bea sent 1,000 bits");
  EXPECT_EQ(a.body, "GG");
  EXPECT_EQ(a.image, "img7");
  EXPECT_FALSE(a.sound);
  EXPECT_EQ(a.volume, 100);
  EXPECT_EQ(a.duration_ms, 1000u);
  EXPECT_EQ(a.layout, "design");
  EXPECT_EQ(a.css, ".x{}");
  ASSERT_TRUE(a.design);
  EXPECT_EQ(a.design->design_id, "d1");
  EXPECT_EQ(a.design->variation_id, "v1");
  EXPECT_EQ(a.design->event_key, LookKey::Bits);
  EXPECT_TRUE(a.design->branded);
  EXPECT_EQ(a.design->look, v.look);
  EXPECT_EQ(a.design->title_parts, (std::vector<TextPart>{{"Bea", true}, {" sent ", false}, {"1,000 bits", true}}));
  EXPECT_NEAR(a.design->intensity, 1.1505f, 1e-3);

  struct Media {
    looks::MediaKind kind;
    std::optional<std::string> ref;
    std::uint32_t duration;
    std::optional<std::string> image;
    std::uint32_t duration_out;
  };
  const Media media[] = {
      {looks::MediaKind::Image, "asset:logo.png", 90000, std::nullopt, 60000},
      {looks::MediaKind::Emblem, "m1", 5000, std::nullopt, 5000},
      {looks::MediaKind::Video, "m2", 5000, "m2", 5000},
  };
  for (const Media& m : media) {
    v.look.media = {m.kind, m.ref, std::nullopt};
    v.look.duration_ms = m.duration;
    RenderedAlert b;
    render_alert_text(b, design, LookKey::Bits, v, follow());
    EXPECT_EQ(b.image, m.image);
    EXPECT_EQ(b.duration_ms, m.duration_out);
  }

  RenderedAlert custom;
  custom.custom.emplace();
  custom.title = "keep";
  const RenderedAlert before = custom;
  render_alert_text(custom, design, LookKey::Bits, v, follow());
  EXPECT_EQ(custom, before);
}

TEST(DesignLook, Intensity) {
  struct Case {
    Event event;
    float expected;
  };
  const Case cases[] = {
      {tip(500, "USD"), 1.0f},
      {tip(5000, "USD"), 1.5f},
      {tip(50000, "USD"), 2.0f},
      {tip(100, "USD"), 0.7204f},
      {tip(10, "USD"), 0.6f},
      {tip(50000, "INR"), 1.0f},
      {tip(50000, "inr"), 1.0f},
      {tip(-500, "USD"), 1.0f},
      {tip(0, "USD"), 1.0f},
      {paid(500, "EURO"), 1.0f},
      {cheer(PlatformUnit::bits(), 1000), 1.1505f},
      {gift_batch(5), 1.0f},
      {gift_batch(50), 1.5f},
      {follow(), 1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(alert_intensity(c.event), c.expected, 1e-3);
}

TEST(DesignLook, ReadsAloud) {
  const looks::Tts on{true, 10};
  const looks::Tts off{false, 0};
  EXPECT_FALSE(look_reads_aloud(on, tip(999, "EUR")));
  EXPECT_TRUE(look_reads_aloud(on, tip(1000, "EUR")));
  EXPECT_FALSE(look_reads_aloud(on, cheer(PlatformUnit::bits(), 9)));
  EXPECT_TRUE(look_reads_aloud(on, paid(1000, "JPY")));
  EXPECT_TRUE(look_reads_aloud(on, follow()));
  EXPECT_FALSE(look_reads_aloud(off, follow()));
}

}  // namespace
}  // namespace qv::alerts
