// Design checks (identity, mark, alert, theme, scene and widget content), own copies
// and the design format level.
#include "qv/core/overlays/design_check.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "qv/core/overlays/user_design.hpp"
#include "qv/json/parse.hpp"

namespace qv::overlays {
namespace {

using designs::AlertContent;
using designs::Design;
using designs::DesignVariation;
using designs::EventKey;
using designs::Scene;
using designs::ThemeContent;
using designs::Widget;
using designs::WidgetContent;
using designs::WidgetKind;

json::Value js(std::string_view text) { return json::parse(text).value(); }

Widget layer(std::string id, std::string_view config) {
  Widget w;
  w.id = std::move(id);
  w.kind = WidgetKind::Layer;
  w.w = 100;
  w.h = 100;
  w.config = js(config);
  return w;
}

Scene scene(std::string key, std::vector<Widget> layers = {}) {
  return Scene{std::move(key), "Be right back", 1920, 1080, std::nullopt, std::move(layers)};
}

Design theme(std::vector<Scene> scenes) {
  Design d;
  d.schema = 1;
  d.id = "my.theme-1_a";
  d.name = "Neon";
  d.content = ThemeContent{std::move(scenes), std::nullopt};
  return d;
}

std::string outcome(const DesignCheck& r) {
  switch (r.kind) {
    case DesignCheck::Kind::Accepted:
      return "ok";
    case DesignCheck::Kind::NewerFormat:
      return "newer " + std::to_string(r.schema);
    case DesignCheck::Kind::Refused:
      return r.message;
  }
  return {};
}

TEST(DesignCheck, IdentityAndMark) {
  using Edit = std::function<void(Design&)>;
  const std::string cyrillic60 = [] {
    std::string s;
    for (int i = 0; i < 60; ++i) s += "\xD0\x96";
    return s;
  }();
  const Widget mark = layer("m", R"({"type":"brand"})");
  struct Case {
    const char* what;
    Edit edit;
    std::string expected;
  } cases[] = {
      {"plain", [](Design&) {}, "ok"},
      {"level 3", [](Design& d) { d.schema = 3; }, "ok"},
      {"level 4 wins over all", [](Design& d) { d.schema = 4, d.id = "", d.name = ""; }, "newer 4"},
      {"level 0", [](Design& d) { d.schema = 0; }, "schema: must be 1 or 2."},
      {"id of 80", [](Design& d) { d.id = std::string(80, 'a'); }, "ok"},
      {"id of 81", [](Design& d) { d.id = std::string(81, 'a'); },
       "id: use letters, digits, dots, dashes or underscores (up to 80)."},
      {"id with a slash", [](Design& d) { d.id = "a/b"; },
       "id: use letters, digits, dots, dashes or underscores (up to 80)."},
      {"id with a space", [](Design& d) { d.id = "a b"; },
       "id: use letters, digits, dots, dashes or underscores (up to 80)."},
      {"60 two-byte characters", [&](Design& d) { d.name = cyrillic60; }, "ok"},
      {"61 characters", [&](Design& d) { d.name = cyrillic60 + "x"; },
       "name: give the design a name of 1 to 60 characters."},
      {"blank name", [](Design& d) { d.name = "   "; }, "name: give the design a name of 1 to 60 characters."},
      {"description", [](Design& d) { d.description = std::string(201, 'd'); },
       "description: can be up to 200 characters."},
      {"origin", [](Design& d) { d.origin.from = std::string(121, 'o'); }, "origin.from: can be up to 120 characters."},
      {"branded copy", [](Design& d) { d.branded = true; }, "branded: only built-in designs carry the Quorvel mark."},
      {"built-in branded with mark",
       [&](Design& d) { d.branded = d.built_in = true, std::get<ThemeContent>(d.content).scenes[0].layers = {mark}; },
       "ok"},
      {"mark without brand", [&](Design& d) { std::get<ThemeContent>(d.content).scenes[0].layers = {mark}; },
       "content: the Quorvel mark layer is only in built-in designs; remove it."},
      {"hidden mark still counts",
       [&](Design& d) {
         Widget hidden = mark;
         hidden.hidden = true;
         d.content = scene("brb", {hidden});
       },
       "content: the Quorvel mark layer is only in built-in designs; remove it."},
  };
  for (const Case& c : cases) {
    Design d = theme({scene("brb")});
    c.edit(d);
    EXPECT_EQ(outcome(check_design(d)), c.expected) << c.what;
  }
}

TEST(DesignCheck, ThemeAndSceneContent) {
  std::vector<Scene> nine;
  for (int i = 0; i < 9; ++i) nine.push_back(scene("bad key"));
  Scene with_background = scene("custom_007");
  with_background.background = "#ABCDEF";
  Scene long_red = scene("brb");
  long_red.background = std::string(50, 'r');
  Scene blank_name = scene("brb");
  blank_name.name = " ";
  Scene bad_layer = scene("brb", {layer("l1", R"({"type":"text","size":1})")});
  struct Case {
    const char* what;
    Design design;
    std::string expected;
  } cases[] = {
      {"no scenes", theme({}), "content.scenes: a theme has 1 to 8 scenes."},
      {"nine scenes", theme(nine), "content.scenes: a theme has 1 to 8 scenes."},
      {"same key twice", theme({scene("brb"), scene("brb")}), "content.scenes[1].key: two scenes are both \"brb\"."},
      {"capital custom", theme({scene("Custom_1")}),
       "content.scenes[0].key: use one of in_game, just_chatting, starting_soon, getting_ready, brb, paused, "
       "offline, ending (or custom_1 to custom_999)."},
      {"custom of four digits", theme({scene("custom_1000")}),
       "content.scenes[0].key: use one of in_game, just_chatting, starting_soon, getting_ready, brb, paused, "
       "offline, ending (or custom_1 to custom_999)."},
      {"padded custom key and colour", theme({with_background}), "ok"},
      {"blank scene name", theme({blank_name}), "content.scenes[0].name: give the scene a name of 1 to 40 characters."},
      {"long bad colour", theme({long_red}),
       "content.scenes[0].background: \"" + std::string(40, 'r') + "\" isn't a colour; use #rrggbb."},
      {"layer problem", theme({bad_layer}),
       "content.scenes[0].layers: layer 'l1': config.size: must be a number from 6 to 400.."},
  };
  for (const Case& c : cases) EXPECT_EQ(outcome(check_design(c.design)), c.expected) << c.what;

  Design scene_design = theme({});
  Scene small = scene("ending");
  small.width = 100;
  scene_design.content = small;
  EXPECT_EQ(outcome(check_design(scene_design)), "content.layers: the canvas must be between 320×180 and 7680×4320.");

  Design bad_link = theme({scene("brb")});
  std::get<ThemeContent>(bad_link.content).alert_design = "no/such";
  EXPECT_EQ(outcome(check_design(bad_link)), "content.alert_design: that isn't a design id.");

  Design widget = theme({});
  widget.content = WidgetContent{WidgetKind::Chat, 10, 100, json::Object{}, json::Object{}};
  EXPECT_EQ(outcome(check_design(widget)), "content.w: must be 40 to 1920 px.");
}

TEST(DesignCheck, AlertContentNeedsLooksOnAlertPlatforms) {
  Design d = theme({});
  d.content = AlertContent{};
  EXPECT_EQ(outcome(check_design(d)), "content.events: add a look for at least one event.");

  designs::EventLooksMap follow_looks{{EventKey::Follow, designs::EventLooks{{DesignVariation{}}}}};
  AlertContent facebook_only;
  facebook_only.platform_events[Platform::Facebook] = follow_looks;
  d.content = facebook_only;
  EXPECT_EQ(outcome(check_design(d)), "content.platform_events.facebook: that platform doesn't have stream alerts.");

  // Twitch looks pass the first step and go to the look check under their own path.
  AlertContent twitch_only;
  twitch_only.platform_events[Platform::Twitch] = designs::EventLooksMap{{EventKey::Raid, designs::EventLooks{}}};
  d.content = twitch_only;
  EXPECT_TRUE(outcome(check_design(d)).starts_with("content.platform_events.twitch.raid: "))
      << outcome(check_design(d));
}

TEST(UserDesign, CopiesLoseTheMarkAndGetTheirLevel) {
  Design original = theme({scene("brb", {layer("m", R"({"type":"brand"})"), layer("t", R"({"type":"text"})")})});
  original.built_in = original.branded = true;
  original.origin.type = designs::OriginType::BuiltIn;
  const Design copy =
      make_user_design(original, "mine-1", designs::Origin{designs::OriginType::Duplicate, "Neon", {}}, 77);
  EXPECT_EQ(copy.id, "mine-1");
  EXPECT_FALSE(copy.built_in);
  EXPECT_FALSE(copy.branded);
  EXPECT_EQ(copy.origin.type, designs::OriginType::Duplicate);
  EXPECT_EQ(copy.created_at, 77);
  EXPECT_EQ(copy.updated_at, 77);
  EXPECT_EQ(copy.schema, 1u);
  const auto& layers = std::get<ThemeContent>(copy.content).scenes[0].layers;
  ASSERT_EQ(layers.size(), 1u);
  EXPECT_EQ(layers[0].id, "t");
  EXPECT_EQ(outcome(check_design(copy)), "ok");

  Design widget = original;
  widget.content = WidgetContent{WidgetKind::Chat, 100, 100, js(R"({"brand":"corner","a":1})"), json::Object{}};
  EXPECT_EQ(std::get<WidgetContent>(make_user_design(widget, "w", {}, 0).content).config, js(R"({"a":1})"));
  widget.content = WidgetContent{WidgetKind::Chat, 100, 100, nullptr, json::Object{}};
  EXPECT_EQ(std::get<WidgetContent>(make_user_design(widget, "w", {}, 0).content).config, json::Value());
}

TEST(UserDesign, FormatLevelByFeature) {
  const auto with_text = [](std::string_view config) { return theme({scene("brb", {layer("t", config)})}); };
  const auto alert = [](designs::EventLooksMap events, std::function<void(DesignVariation&)> edit = {}) {
    Design d = theme({});
    AlertContent content;
    content.events = std::move(events);
    for (auto& [key, looks] : content.events) {
      for (auto& v : looks.variations) {
        if (edit) edit(v);
      }
    }
    d.content = content;
    return d;
  };
  const designs::EventLooksMap jewels{{EventKey::Jewels, designs::EventLooks{{DesignVariation{}}}}};
  const designs::EventLooksMap follow{{EventKey::Follow, designs::EventLooks{{DesignVariation{}}}}};
  Design platform_looks = alert({});
  std::get<AlertContent>(platform_looks.content).platform_events[Platform::Kick] = {};

  struct Case {
    const char* what;
    Design design;
    std::uint32_t level;
  } cases[] = {
      {"plain text layer", with_text(R"({"type":"text","text_loop":"none"})"), 1},
      {"text loop", with_text(R"({"type":"text","text_loop":"float"})"), 3},
      {"level-3 entrance", with_text(R"({"type":"text","text_anim":"word_rise"})"), 3},
      {"loop on a non-text layer", with_text(R"({"type":"image","text_loop":"float"})"), 1},
      {"rolling countdown", with_text(R"({"type":"text","countdown_look":"roll"})"), 2},
      {"drifting layer", with_text(R"({"type":"shape","anim":{"loop":"drift"}})"), 2},
      {"jewels look", alert(jewels), 2},
      {"jewels and word rise",
       alert(jewels, [](DesignVariation& v) { v.look.anim.text = looks::TextEffect::WordRise; }), 3},
      {"alert text loop", alert(follow, [](DesignVariation& v) { v.look.anim.text_loop = looks::TextLoop::Halo; }), 3},
      {"slice", alert(follow, [](DesignVariation& v) { v.look.anim.text = looks::TextEffect::Slice; }), 2},
      {"tier inside any",
       alert(follow,
             [](DesignVariation& v) {
               v.condition = alerts::Condition(alerts::Any{{alerts::Condition(alerts::TierIs{})}});
             }),
       2},
      {"platform looks", platform_looks, 2},
      {"plain alert", alert(follow), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(design_format_level(c.design), c.level) << c.what;

  Design widget = theme({});
  widget.content = WidgetContent{WidgetKind::Label, 100, 100, js(R"({"text_anim":"zoom_in"})"), json::Object{}};
  EXPECT_EQ(design_format_level(widget), 3u);
  widget.content = WidgetContent{WidgetKind::Label, 100, 100, js(R"({"countdown_look":"roll"})"), json::Object{}};
  EXPECT_EQ(design_format_level(widget), 1u);
}

}  // namespace
}  // namespace qv::overlays
