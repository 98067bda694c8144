#include <string>

#include <gtest/gtest.h>

#include "qv/engine/settings/load_setting.hpp"
#include "qv/engine/settings/obs_theme_settings.hpp"
#include "qv/store/testkit/db_fixture.hpp"

namespace qv::engine {
namespace {

using ObsThemeSettingsTest = store::test::FreshDbTest;

TEST_F(ObsThemeSettingsTest, BareThemeWritesNullsAndEmptyArrays) {
  show::ObsTheme theme{.design_id = "d", .design_name = "D", .at = 7};
  theme.screens.push_back(show::AppliedScreen{.key = "k", .name = "n", .scene = "s", .overlay_id = "o"});
  theme.hidden.push_back({"Scene", 42});
  ASSERT_TRUE(save_obs_theme(*db_, theme));
  const std::string nulls = R"({"starting":null,"live":null,"brb":null,"ending":null})";
  EXPECT_EQ(R"({"design_id":"d","design_name":"D","at":7,)"
            R"("screens":[{"key":"k","name":"n","scene":"s","overlay_id":"o","role":null}],)"
            R"("made_scenes":[],"made_inputs":[],"added_items":[],"hidden":[["Scene",42]],)"
            R"("roles_before":)" + nulls + R"(,"roles_set":)" + nulls +
                R"(,"alert_changed":false,"alert_before":null,"scene_before":null,"mic_items":[],"plan":null})",
            text("SELECT value FROM settings WHERE key = 'obs_theme'"));
}

TEST_F(ObsThemeSettingsTest, PlacesCarryASceneOnlyWhereTheyNeedOne) {
  show::ThemePlan plan{.prefix = "Q "};
  plan.screens = {
      show::ScreenPlan{.key = "a", .place = show::PlaceNew{}},
      show::ScreenPlan{.key = "b", .place = show::PlaceOnTop{"Main"}, .role = show::SceneRole::Live},
      show::ScreenPlan{.key = "c", .place = show::PlaceReplace{"Old"}},
      show::ScreenPlan{.key = "d", .place = show::PlaceSkip{}},
  };
  show::ObsTheme theme{.design_id = "d"};
  theme.plan = plan;
  ASSERT_TRUE(save_obs_theme(*db_, theme));
  const std::string stored = text("SELECT value FROM settings WHERE key = 'obs_theme'");
  const char* const present[] = {
      R"("plan":{"prefix":"Q ","screens":[{"key":"a","place":{"kind":"new"},"under":null,"role":null},)",
      R"({"key":"b","place":{"kind":"on_top","scene":"Main"},"under":null,"role":"live"},)",
      R"({"key":"c","place":{"kind":"replace","scene":"Old"},)",
      R"({"key":"d","place":{"kind":"skip"},)",
      R"("hide_old":[])",
  };
  for (const char* p : present) EXPECT_NE(std::string::npos, stored.find(p)) << p << "\n" << stored;

  auto back = load_setting<show::ObsTheme>(*db_, kObsThemeKey);
  ASSERT_TRUE(back) << back.error().text();
  ASSERT_TRUE(back->has_value());
  EXPECT_EQ(theme, **back);
}

}  // namespace
}  // namespace qv::engine
