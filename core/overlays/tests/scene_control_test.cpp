// Scene control settings: list limits, names, event rules and the BRB scene; and the
// scene a moderator names in chat.
#include "qv/core/overlays/scene_control.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace qv::overlays {
namespace {

using show::EventRule;
using show::GameScene;

std::vector<std::string> names(std::size_t n) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < n; ++i) out.push_back("Scene " + std::to_string(i));
  return out;
}

EventRule rule(std::optional<std::string> scene, std::optional<std::string> source, std::uint32_t seconds = 10,
               std::uint32_t min = 0) {
  return EventRule{show::EventRuleWhen::Follow, min, std::move(scene), std::move(source), seconds};
}

TEST(SceneControl, ChecksInOrder) {
  using Edit = std::function<void(StudioScenes&)>;
  struct Case {
    const char* what;
    Edit edit;
    std::string expected;
  } cases[] = {
      {"defaults", [](StudioScenes&) {}, "ok"},
      {"50 allowed", [](StudioScenes& s) { s.chat_allowed = names(50); }, "ok"},
      {"51 bad allowed", [](StudioScenes& s) { s.chat_allowed = std::vector<std::string>(51, ""); },
       "chat_allowed: 50 scenes at most."},
      {"21 game scenes",
       [](StudioScenes& s) {
         s.game_scenes = std::vector<GameScene>(21, {"a", "b"});
       },
       "game_scenes: 20 at most."},
      {"blank app",
       [](StudioScenes& s) {
         s.game_scenes = {{"a", "b"}, {"   ", "b"}};
       },
       "game_scenes.1.app: 1 to 100 characters on one line."},
      {"trimmed app of 100",
       [](StudioScenes& s) {
         s.game_scenes = {{std::string(100, 'a') + " ", "b"}};
       },
       "ok"},
      {"app on two lines",
       [](StudioScenes& s) {
         s.game_scenes = {{"a\nb", "b"}};
       },
       "game_scenes.0.app: 1 to 100 characters on one line."},
      {"long scene",
       [](StudioScenes& s) {
         s.game_scenes = {{"a", std::string(101, 's')}};
       },
       "game_scenes.0.scene: 1 to 100 characters on one line."},
      {"21 good rules", [](StudioScenes& s) { s.event_rules = std::vector<EventRule>(21, rule("Cam", {})); },
       "event_rules: 20 at most."},
      {"both", [](StudioScenes& s) { s.event_rules = {rule("Cam", "Src")}; },
       "event_rules.0: a scene or a source, one of them."},
      {"neither", [](StudioScenes& s) { s.event_rules = {rule({}, {})}; },
       "event_rules.0: a scene or a source, one of them."},
      {"empty source", [](StudioScenes& s) { s.event_rules = {rule({}, "")}; },
       "event_rules.0: names are 1 to 100 characters."},
      {"0 seconds", [](StudioScenes& s) { s.event_rules = {rule("Cam", {}, 0)}; }, "event_rules.0.seconds: 1 to 600."},
      {"601 seconds", [](StudioScenes& s) { s.event_rules = {rule("Cam", {}, 601)}; },
       "event_rules.0.seconds: 1 to 600."},
      {"min at limit", [](StudioScenes& s) { s.event_rules = {rule("Cam", {}, 600, 1000000)}; }, "ok"},
      {"min past limit", [](StudioScenes& s) { s.event_rules = {rule("Cam", {}, 600, 1000001)}; },
       "event_rules.0.min: 0 to 1000000."},
      {"away", [](StudioScenes& s) { s.away_minutes = 61; }, "away_minutes: 0 (off) to 60 minutes."},
      {"10 hotkeys", [](StudioScenes& s) { s.hotkeys = names(10); }, "hotkeys: 9 at most (Alt+1 to Alt+9)."},
      {"11 mutes", [](StudioScenes& s) { s.brb_mute = names(11); }, "brb_mute: 10 inputs at most."},
      {"tab in hotkey", [](StudioScenes& s) { s.hotkeys = {"Game\tplay"}; }, "hotkeys: names are 1 to 100 characters."},
      {"long allowed", [](StudioScenes& s) { s.chat_allowed = {std::string(101, 'x')}; },
       "chat_allowed: names are 1 to 100 characters."},
      {"empty mute", [](StudioScenes& s) { s.brb_mute = {""}; }, "brb_mute: names are 1 to 100 characters."},
      {"ads before black", [](StudioScenes& s) { s.brb_on_ads = s.brb_when_black = true; },
       "brb_scene: pick the BRB scene to switch to during ads."},
      {"black", [](StudioScenes& s) { s.brb_when_black = true; },
       "brb_scene: pick the BRB scene to switch to when a camera goes black."},
      {"bad brb", [](StudioScenes& s) { s.brb_scene = ""; }, "brb_scene: a scene name of 1 to 100 characters."},
      {"brb", [](StudioScenes& s) { s.brb_scene = "BRB", s.brb_on_ads = true; }, "ok"},
  };
  for (const Case& c : cases) {
    StudioScenes s;
    c.edit(s);
    const Check r = check_studio_scenes(s);
    EXPECT_EQ(r ? std::string("ok") : r.error(), c.expected) << c.what;
  }
}

TEST(SceneControl, ResolvesChatScenes) {
  using Kind = ChatSceneChoice::Kind;
  const std::vector<std::string> allowed = {"Gameplay", "Game Over", "Ünder"};
  struct Case {
    std::vector<std::string> allowed;
    std::string query;
    ChatSceneChoice expected;
  } cases[] = {
      {allowed, " gameplay ", {Kind::Scene, "Gameplay"}},
      {allowed, "game", {Kind::Reply, "Which one? Gameplay, Game Over."}},
      {allowed, "game o", {Kind::Scene, "Game Over"}},
      {allowed, "ün", {Kind::Scene, "Ünder"}},
      {allowed, "over", {Kind::Reply, "\"over\" isn't a scene mods can switch to."}},
      {allowed,
       std::string(50, 'z'),
       {Kind::Reply, "\"" + std::string(40, 'z') + "\" isn't a scene mods can switch to."}},
      {allowed, "  ", {Kind::Reply, "Scenes: Gameplay, Game Over, Ünder."}},
      {{}, "", {Kind::Reply, "No scenes allowed from chat yet: tick some in Scene control."}},
  };
  for (const Case& c : cases) EXPECT_EQ(resolve_chat_scene(c.allowed, c.query), c.expected) << c.query;
}

}  // namespace
}  // namespace qv::overlays
