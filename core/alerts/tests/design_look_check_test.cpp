// The checks of an alert design's looks and of the conditions that pick them.
#include "qv/core/alerts/design_look_check.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "sample_events.hpp"

namespace qv::alerts {
namespace {

using testing::cond;

designs::DesignVariation valid(std::string id, std::optional<Condition> c = std::nullopt) {
  designs::DesignVariation v;
  v.id = std::move(id);
  v.name = "Big";
  v.condition = std::move(c);
  looks::AlertLook& l = v.look;
  l.media_size = 120;
  l.title = "{name} followed!";
  l.body = "{message}";
  l.font.family = "Inter";
  l.font.size = 40;
  l.font.weight = 700;
  l.colors = {"#fff", "#ff0000", "transparent", "#12345678", "#abcd"};
  l.anim.in_ms = 400;
  l.anim.out_ms = 350;
  l.duration_ms = 5000;
  return v;
}

TEST(DesignLookCheck, LooksInOrder) {
  using Edit = std::function<void(designs::DesignVariation&)>;
  const std::string v = "content.events.follow.variations[0]";
  const std::string l = v + ".look";
  struct Case {
    Edit edit;
    std::string expected;
  };
  const Case cases[] = {
      {[](auto&) {}, ""},
      {[](auto& x) { x.id = std::string(64, 'a'); }, ""},
      {[](auto& x) { x.id = std::string(65, 'a'); }, v + ".id: use letters, digits, dots, dashes or underscores."},
      {[](auto& x) { x.id = "look 1"; }, v + ".id: use letters, digits, dots, dashes or underscores."},
      {[](auto& x) { x.name = "   "; }, v + ".name: give the look a name of 1 to 40 characters."},
      {[](auto& x) { x.name = "  Big  "; }, ""},
      {[](auto& x) { x.look.media_size = 23; }, l + ".media_size: must be 24 to 480 px."},
      {[](auto& x) { x.look.media.kind = looks::MediaKind::Emblem; }, ""},
      {[](auto& x) { x.look.media.kind = looks::MediaKind::Image; },
       l + ".media.ref: pick the picture or video to show."},
      {[](auto& x) {
         x.look.media = {looks::MediaKind::Image, "bad ref", {}};
       },
       l + ".media.ref: \"bad ref\" isn't a file from your media library."},
      {[](auto& x) {
         x.look.media = {looks::MediaKind::Image, "m1", "m2"};
       },
       l + ".media.alt_ref: a Mac copy is only for a video."},
      {[](auto& x) {
         x.look.media = {looks::MediaKind::Video, "m1", "m2"};
       },
       ""},
      {[](auto& x) { x.look.offsets.media_y = -401; }, l + ".offsets.media_y: must be -400 to 400 px."},
      {[](auto& x) { x.look.title = std::string(300, 't'); }, ""},
      {[](auto& x) { x.look.title = std::string(300, 't') + "{"; }, l + ".title: can be up to 300 characters."},
      {[](auto& x) { x.look.body = "{a b}"; }, l + ".body: '{a b}' isn't a valid variable name."},
      {[](auto& x) { x.look.font.size = 161; }, l + ".font.size: must be 10 to 160 px."},
      {[](auto& x) { x.look.font.weight = 99; }, l + ".font.weight: must be 100 to 900."},
      {[](auto& x) { x.look.font.letter_spacing = -0.2f; }, ""},
      {[](auto& x) { x.look.font.letter_spacing = 0.5f; }, ""},
      {[](auto& x) { x.look.font.letter_spacing = 0.51f; }, l + ".font.letter_spacing: must be -0.2 to 0.5."},
      {[](auto& x) { x.look.font.letter_spacing = std::nanf(""); }, l + ".font.letter_spacing: must be -0.2 to 0.5."},
      {[](auto& x) { x.look.colors.accent = "blue"; }, l + ".colors.accent: \"blue\" isn't a colour; use #rrggbb."},
      {[](auto& x) { x.look.outline = 12.5f; }, l + ".outline: must be 0 to 12."},
      {[](auto& x) { x.look.anim.text_delay_ms = 10001; }, l + ".anim.text_delay_ms: must be 0 to 10000 ms."},
      {[](auto& x) { x.look.motion.speed = 59; }, l + ".motion.speed: must be 60 to 160%."},
      {[](auto& x) { x.look.motion.bpm = 171; }, l + ".motion.bpm: must be 70 to 170 BPM."},
      {[](auto& x) { x.look.motion.custom_color = "pink"; },
       l + ".motion.custom_color: \"pink\" isn't a colour; use #rrggbb."},
      {[](auto& x) { x.look.sound.volume = 101; }, l + ".sound.volume: must be 0 to 100."},
      {[](auto& x) { x.look.duration_ms = 999; }, l + ".duration_ms: an alert stays 1 to 60 seconds."},
      {[](auto& x) {
         x.look.anim = {{}, {}, {}, {}, 3000, 3000, 0};
         x.look.duration_ms = 6000;
       },
       l + ".duration_ms: leave time to read it between coming in and going out."},
      {[](auto& x) {
         x.look.anim = {{}, {}, {}, {}, 3000, 3000, 0};
         x.look.duration_ms = 6001;
       },
       ""},
      {[](auto& x) { x.look.tts.min_amount = -1; }, l + ".tts.min_amount: must be a number from 0 up."},
      {[](auto& x) { x.look.css = "@import 'x'"; }, l + ".css: @import isn't allowed; paste the CSS itself."},
  };
  for (const Case& c : cases) {
    designs::DesignVariation x = valid("a");
    c.edit(x);
    EXPECT_EQ(check_look_variations("content.events.follow", {x}).value_or(""), c.expected) << c.expected;
  }
}

TEST(DesignLookCheck, TheList) {
  const Condition gifted = cond(R"({"type":"is_gifted"})");
  const std::string p = "content.platform_events.kick.bits";
  struct Case {
    std::vector<designs::DesignVariation> list;
    std::string expected;
  };
  const Case cases[] = {
      {{}, p + ": needs 1 to 10 looks."},
      {std::vector<designs::DesignVariation>(11, valid("a")), p + ": needs 1 to 10 looks."},
      {{valid("a"), valid("b")}, p + ": needs exactly one default look (a look without a condition)."},
      {{valid("a", gifted)}, p + ": needs exactly one default look (a look without a condition)."},
      {{valid("a"), valid("a", gifted)}, p + ".variations[1].id: two looks share the id \"a\"."},
      {{valid("a", gifted), valid("b")}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(check_look_variations(p, c.list).value_or(""), c.expected) << c.expected;
}

TEST(DesignLookCheck, Conditions) {
  const std::string deep4 = R"({"type":"all","of":[{"type":"any","of":[{"type":"all","of":[{"type":"any","of":[)"
                            R"({"type":"amount_at_least","value":1,"currency":null}]}]}]}]})";
  const std::string deep5 = R"({"type":"all","of":[{"type":"any","of":[{"type":"all","of":[{"type":"any","of":[)"
                            R"({"type":"all","of":[{"type":"is_gifted"}]}]}]}]}]})";
  struct Case {
    std::string condition;
    std::string expected;
  };
  const Case cases[] = {
      {deep4, ""},
      {deep5, "c.of[0].of[0].of[0].of[0].of[0]: conditions can be nested at most 4 deep."},
      {R"({"type":"amount_at_least","value":-0.0,"currency":"usd"})", ""},
      {R"({"type":"amount_below","value":-0.01,"currency":null})", "c.value: must be a number from 0 up."},
      {R"({"type":"amount_below","value":1e13,"currency":null})", "c.value: must be a number from 0 up."},
      {R"({"type":"amount_at_least","value":1,"currency":"US1"})",
       "c.currency: use a 3-letter currency code like INR."},
      {R"({"type":"amount_at_least","value":1,"currency":"USDT"})",
       "c.currency: use a 3-letter currency code like INR."},
      {R"({"type":"tier_is","tier":0})", "c.tier: must be 1 to 3."},
      {R"({"type":"tier_at_least","tier":3})", ""},
      {R"({"type":"months_at_least","months":1201})", "c.months: must be 0 to 1200 months."},
      {R"({"type":"message_contains","text":")" + std::string(101, 'x') + R"("})",
       "c.text: can be up to 100 characters."},
      {R"({"type":"any","of":[]})", "c.of: combine 1 to 10 conditions."},
      {R"({"type":"all","of":[{"type":"has_message"},{"type":"tier_is","tier":4}]})", "c.of[1].tier: must be 1 to 3."},
      {R"({"type":"platform_is","platform":"kick"})", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(check_condition("c", cond(c.condition), 0).value_or(""), c.expected) << c.condition;
}

}  // namespace
}  // namespace qv::alerts
