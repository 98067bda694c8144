// Putting a theme into OBS: the plan with its screens and places, the saved state of
// what was done, and the show's role scenes.
#include <gtest/gtest.h>

#include <string>

#include "qv/testkit/json_read.hpp"
#include "qv/core/show/obs_theme.hpp"
#include "qv/core/show/place.hpp"
#include "qv/core/show/scene_role.hpp"
#include "qv/core/show/theme_plan.hpp"
#include "qv/json/parse.hpp"

namespace qv::show {
namespace {

using qv::testkit::rewrite;
using qv::testkit::rewrite_value;

struct Case {
  std::string input;
  std::string expected;
};

constexpr const char* kEmptyPlan =
    R"({"prefix":"","screens":[],"switch_to_starting":true,"hide_old":[],"alert_style":true,"mic_on_breaks":false})";

TEST(ThemePlan, ReadsAndWritesAllMembers) {
  const Case cases[] = {
      {R"({"prefix":"","screens":[]})", kEmptyPlan},
      {R"(["",[]])", kEmptyPlan},
      {R"({"screens":[],"prefix":"","hide_old":[],"mic_on_breaks":false})", kEmptyPlan},
      {R"(["Show",[["brb",["skip"]]],false,["Old Alerts"],false,true])",
       R"({"prefix":"Show","screens":[{"key":"brb","place":{"kind":"skip"},"under":null,"role":null}],)"
       R"("switch_to_starting":false,"hide_old":["Old Alerts"],"alert_style":false,"mic_on_breaks":true})"},
      {R"({"prefix":"T ","screens":[{"key":"brb","place":{"kind":"new"}},)"
       R"({"role":{"live":null},"under":"Game","place":{"scene":"Main","kind":"on_top"},"key":"live"},)"
       R"({"key":"end","place":{"kind":"replace","scene":"End"},"under":null,"role":"ending"},)"
       R"({"key":"x","place":["on_top","S"]}]})",
       R"({"prefix":"T ","screens":[{"key":"brb","place":{"kind":"new"},"under":null,"role":null},)"
       R"({"key":"live","place":{"kind":"on_top","scene":"Main"},"under":"Game","role":"live"},)"
       R"({"key":"end","place":{"kind":"replace","scene":"End"},"under":null,"role":"ending"},)"
       R"({"key":"x","place":{"kind":"on_top","scene":"S"},"under":null,"role":null}],)"
       R"("switch_to_starting":true,"hide_old":[],"alert_style":true,"mic_on_breaks":false})"},
      // new and skip ignore whatever comes with the tag
      {R"({"prefix":"","screens":[{"key":"a","place":{"kind":"skip","scene":"S"}},{"key":"b","place":{"scene":1,"kind":"new"}}]})",
       R"({"prefix":"","screens":[{"key":"a","place":{"kind":"skip"},"under":null,"role":null},)"
       R"({"key":"b","place":{"kind":"new"},"under":null,"role":null}],)"
       R"("switch_to_starting":true,"hide_old":[],"alert_style":true,"mic_on_breaks":false})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rewrite<ThemePlan>(c.input), c.expected) << c.input;
    EXPECT_EQ(rewrite_value<ThemePlan>(c.input), c.expected) << c.input;
  }
}

TEST(ThemePlan, RefusesWhatDoesNotFit) {
  const std::string plan_keys = "expected one of `prefix`, `screens`, `switch_to_starting`, `hide_old`, `alert_style`, `mic_on_breaks`";
  const std::string roles = "expected one of `starting`, `live`, `brb`, `ending`";
  const std::string kinds = "expected one of `new`, `on_top`, `replace`, `skip`";
  const Case cases[] = {
      {R"({"screens":[]})", "missing field `prefix` at line 1 column 14"},
      {R"({"prefix":"","screens":[],"name":"x"})", "unknown field `name`, " + plan_keys + " at line 1 column 32"},
      {R"({"Prefix":"","screens":[]})", "unknown field `Prefix`, " + plan_keys + " at line 1 column 9"},
      {R"({"prefix":"","screens":[],"hide_old_scenes":[]})",
       "unknown field `hide_old_scenes`, " + plan_keys + " at line 1 column 43"},
      {R"({"prefix":"","screens":[],"switch_to_starting":null})",
       "switch_to_starting: invalid type: null, expected a boolean at line 1 column 51"},
      {R"({"prefix":"","screens":[],"hide_old":null})", "hide_old: invalid type: null, expected a sequence at line 1 column 41"},
      {R"({"prefix":"","screens":[],"hide_old":[1]})", "hide_old[0]: invalid type: integer `1`, expected a string at line 1 column 39"},
      {R"({"prefix":"","screens":null})", "screens: invalid type: null, expected a sequence at line 1 column 27"},
      {R"({"prefix":"","screens":{}})", "screens: invalid type: map, expected a sequence at line 1 column 24"},
      {R"({"prefix":"","prefix":"","screens":[]})", "duplicate field `prefix` at line 1 column 21"},
      {R"(["Show"])", "invalid length 1, expected struct ThemePlan with 6 elements at line 1 column 8"},
      {R"(["",[],true,[],true,false,1])", "trailing characters at line 1 column 27"},
      {R"("plan")", R"(invalid type: string "plan", expected struct ThemePlan at line 1 column 6)"},
      {R"({"prefix":"","screens":[{"key":"brb"}]})", "screens[0]: missing field `place` at line 1 column 37"},
      {R"({"prefix":"","screens":[{"key":"brb","place":{"kind":"new"},"name":"x"}]})",
       "screens[0]: unknown field `name`, expected one of `key`, `place`, `under`, `role` at line 1 column 66"},
      {R"({"prefix":"","screens":[{"key":"brb","place":{"kind":"new"},"role":"chatting"}]})",
       "screens[0].role: unknown variant `chatting`, " + roles + " at line 1 column 77"},
      {R"({"prefix":"","screens":[{"key":"brb","place":{"kind":"new"},"role":"Live"}]})",
       "screens[0].role: unknown variant `Live`, " + roles + " at line 1 column 73"},
      {R"({"prefix":"","screens":[["brb"]]})",
       "screens[0]: invalid length 1, expected struct ScreenPlan with 4 elements at line 1 column 31"},
      {R"({"prefix":"","screens":[{"key":"a","place":{"kind":"on_top"}}]})",
       "screens[0].place: missing field `scene` at line 1 column 60"},
      {R"({"prefix":"","screens":[{"key":"a","place":{"kind":"replace","scene":"S","x":1}}]})",
       "screens[0].place: unknown field `x`, expected `scene` at line 1 column 79"},
      {R"({"prefix":"","screens":[{"key":"a","place":{"kind":"New"}}]})",
       "screens[0].place: unknown variant `New`, " + kinds + " at line 1 column 56"},
      {R"({"prefix":"","screens":[{"key":"a","place":{"scene":"S"}}]})",
       "screens[0].place: missing field `kind` at line 1 column 56"},
      {R"({"prefix":"","screens":[{"key":"a","place":{"kind":"new","kind":"skip"}}]})",
       "screens[0].place: duplicate field `kind` at line 1 column 63"},
      {R"({"prefix":"","screens":[{"key":"a","place":"new"}]})",
       R"(screens[0].place: invalid type: string "new", expected internally tagged enum Place at line 1 column 48)"},
      {R"({"prefix":"","screens":[{"key":"a","place":null}]})",
       "screens[0].place: invalid type: null, expected internally tagged enum Place at line 1 column 47"},
  };
  for (const Case& c : cases) {
    auto r = read_theme_plan(c.input);
    ASSERT_FALSE(r) << c.input;
    EXPECT_EQ(r.error().text_with_path(), c.expected) << c.input;
  }
}

TEST(ThemePlan, NullIsNoPlanAndThePlanMemberWritesIt) {
  auto none = read_theme_plan("null");
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->has_value());

  std::string out;
  json::Writer w(out);
  w.begin_object();
  json_write_field_plan(w, std::nullopt);
  json_write_field_plan(w, ThemePlan{});
  w.end_object();
  EXPECT_EQ(out, std::string(R"({"plan":null,"plan":)") + kEmptyPlan + "}");
}

TEST(Place, ObjectAndArrayForms) {
  const std::string kinds = "expected one of `new`, `on_top`, `replace`, `skip`";
  const Case cases[] = {
      {R"({"scene":"Main","kind":"on_top"})", R"({"kind":"on_top","scene":"Main"})"},
      {R"(["replace","Main"])", R"({"kind":"replace","scene":"Main"})"},
      {R"(["new"])", R"({"kind":"new"})"},
      {R"({"kind":"skip","scene":1,"extra":[]})", R"({"kind":"skip"})"},
      {R"(["on_top"])", "error: invalid length 0, expected struct variant Place::OnTop with 1 element at line 1 column 10"},
      {R"(["replace","A","B"])", "error: invalid length 2, expected 1 element in sequence at line 1 column 19"},
      {R"([])", "error: missing field `kind` at line 1 column 2"},
      {R"({"kind":"on_top","scene":"A","scene":"B"})", "error: duplicate field `scene` at line 1 column 41"},
      {R"({"kind":1})", "error: invalid type: integer `1`, expected variant identifier at line 1 column 9"},
      {R"({"kind":"ON_TOP","scene":"A"})", "error: unknown variant `ON_TOP`, " + kinds + " at line 1 column 16"},
      {R"("skip")", R"(error: invalid type: string "skip", expected internally tagged enum Place at line 1 column 6)"},
  };
  for (const Case& c : cases) EXPECT_EQ(rewrite<Place>(c.input), c.expected) << c.input;
}

constexpr const char* kMinimalTheme =
    R"({"design_id":"d1","design_name":"Neon","at":1700000000000,"screens":[],"made_scenes":[],"made_inputs":[],)"
    R"("added_items":[],"hidden":[],"roles_before":{},"roles_set":{}})";

TEST(ObsTheme, ReadsDefaultsAndWritesAllFifteenMembers) {
  const std::string nulls_roles = R"({"starting":null,"live":null,"brb":null,"ending":null})";
  const Case cases[] = {
      {kMinimalTheme,
       R"({"design_id":"d1","design_name":"Neon","at":1700000000000,"screens":[],"made_scenes":[],"made_inputs":[],)"
       R"("added_items":[],"hidden":[],"roles_before":)" + nulls_roles + R"(,"roles_set":)" + nulls_roles +
           R"(,"alert_changed":false,"alert_before":null,"scene_before":null,"mic_items":[],"plan":null})"},
      {R"({"design_id":"d","design_name":"N","at":-1,"screens":[{"key":"live","name":"Live","scene":"T Live","overlay_id":"o1","role":"live","extra":[1]},)"
       R"(["brb","BRB","T BRB","o2",null]],"made_scenes":["T Live"],"made_inputs":["T Overlay"],)"
       R"("added_items":[["Main","T Overlay"]],"hidden":[["Main",-9223372036854775808],["Game",7]],)"
       R"("roles_before":[null,"Old Live",null,""],"roles_set":{"live":"T Live","BRB":"x"},)"
       R"("alert_changed":true,"alert_before":"a0","scene_before":"Main","mic_items":[["T BRB","Mic"]],)"
       R"("plan":{"prefix":"T ","screens":[]},"unknown":{"deep":[null]}})",
       R"({"design_id":"d","design_name":"N","at":-1,"screens":[{"key":"live","name":"Live","scene":"T Live","overlay_id":"o1","role":"live"},)"
       R"({"key":"brb","name":"BRB","scene":"T BRB","overlay_id":"o2","role":null}],"made_scenes":["T Live"],"made_inputs":["T Overlay"],)"
       R"("added_items":[["Main","T Overlay"]],"hidden":[["Main",-9223372036854775808],["Game",7]],)"
       R"("roles_before":{"starting":null,"live":"Old Live","brb":null,"ending":""},)"
       R"("roles_set":{"starting":null,"live":"T Live","brb":null,"ending":null},)"
       R"("alert_changed":true,"alert_before":"a0","scene_before":"Main","mic_items":[["T BRB","Mic"]],)"
       R"("plan":{"prefix":"T ","screens":[],"switch_to_starting":true,"hide_old":[],"alert_style":true,"mic_on_breaks":false}})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rewrite<ObsTheme>(c.input), c.expected) << c.input;
    EXPECT_EQ(rewrite_value<ObsTheme>(c.input), c.expected) << c.input;
    // What was written reads back as the same record.
    EXPECT_EQ(rewrite<ObsTheme>(c.expected), c.expected);
  }
}

TEST(ObsTheme, RefusesWhatDoesNotFit) {
  auto with = [](std::string member) {
    std::string s = kMinimalTheme;
    s.insert(s.size() - 1, "," + member);
    return s;
  };
  const Case cases[] = {
      {R"({"design_id":"d1","design_name":"Neon","at":1,"screens":[],"made_scenes":[],"made_inputs":[],)"
       R"("added_items":[],"hidden":[["Main","7"]],"roles_before":{},"roles_set":{}})",
       "hidden[0][1]: invalid type: string \"7\", expected i64 at line 1 column 131"},
      {R"({"design_id":"d1","design_name":"Neon","at":1,"screens":[],"made_scenes":[],"made_inputs":[],)"
       R"("added_items":[],"hidden":[["Main",1,2]],"roles_before":{},"roles_set":{}})",
       "hidden[0]: trailing characters at line 1 column 131"},
      {R"({"design_id":"d1","design_name":"Neon","at":1,"screens":[],"made_scenes":[],"made_inputs":[],)"
       R"("added_items":[],"hidden":[],"roles_before":{}})",
       "missing field `roles_set` at line 1 column 140"},
      {R"({"design_id":"d1","design_name":"Neon","at":1.0,"screens":[],"made_scenes":[],"made_inputs":[],)"
       R"("added_items":[],"hidden":[],"roles_before":{},"roles_set":{}})",
       "at: invalid type: floating point `1.0`, expected i64 at line 1 column 47"},
      {R"({"design_id":"d1","design_name":"Neon","at":1,"screens":[{"key":"k","name":"n","scene":"s","role":null}],)"
       R"("made_scenes":[],"made_inputs":[],"added_items":[],"hidden":[],"roles_before":{},"roles_set":{}})",
       "screens[0]: missing field `overlay_id` at line 1 column 103"},
      {R"({"design_id":"d1","design_name":"Neon","at":1,"screens":[["k","n","s","o"]],)"
       R"("made_scenes":[],"made_inputs":[],"added_items":[],"hidden":[],"roles_before":{},"roles_set":{}})",
       "screens[0]: invalid length 4, expected struct AppliedScreen with 5 elements at line 1 column 74"},
      {with(R"("plan":{"prefix":"","screens":[],"x":1})"),
       "plan: unknown field `x`, expected one of `prefix`, `screens`, `switch_to_starting`, `hide_old`, `alert_style`, `mic_on_breaks` at line 1 column 203"},
      {with(R"("alert_changed":null)"), "alert_changed: invalid type: null, expected a boolean at line 1 column 187"},
  };
  for (const Case& c : cases) EXPECT_EQ(rewrite<ObsTheme>(c.input), "error: " + c.expected) << c.input;
}

TEST(RoleScenes, ReadsAndRefuses) {
  const std::string none = R"({"starting":null,"live":null,"brb":null,"ending":null})";
  const Case cases[] = {
      {"{}", none},
      {"[null,null,null,null]", none},
      {R"({"BRB":"Break","Live":"x"})", none},
      {R"({"starting":"","ending":"End"})", R"({"starting":"","live":null,"brb":null,"ending":"End"})"},
      {"[null,null,null]", "error: invalid length 3, expected struct RoleScenes with 4 elements at line 1 column 16"},
      {"[null,null,null,null,null]", "error: trailing characters at line 1 column 22"},
      {R"({"live":"a","live":"b"})", "error: duplicate field `live` at line 1 column 18"},
      {R"({"starting":1})", "error: starting: invalid type: integer `1`, expected a string at line 1 column 13"},
      {"null", "error: invalid type: null, expected struct RoleScenes at line 1 column 4"},
  };
  for (const Case& c : cases) EXPECT_EQ(rewrite<RoleScenes>(c.input), c.expected) << c.input;
  EXPECT_EQ(rewrite_value<RoleScenes>("[null,null,null,null,null]"), "error: invalid length 5, expected fewer elements in array");
}

TEST(SceneRole, RoleMemberOfAnAnswer) {
  json::Object screen{{"role", json::Value("old")}, {"key", json::Value("k")}};
  json_map_put_role(screen, std::nullopt);
  EXPECT_EQ(json::write_compact(json::Value(screen)), R"({"key":"k","role":null})");
  json_map_put_role(screen, SceneRole::Brb);
  EXPECT_EQ(json::write_compact(json::Value(screen)), R"({"key":"k","role":"brb"})");

  EXPECT_EQ(rewrite_value<SceneRole>(R"({"ending":null})"), R"("ending")");
  EXPECT_EQ(rewrite_value<SceneRole>("1"), "error: invalid type: integer `1`, expected string or map");
}

}  // namespace
}  // namespace qv::show
