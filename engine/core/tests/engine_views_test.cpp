// The engine's read-only views, its one-call store reads, the Go live settings put in
// force at start, and the stop of its tasks.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine_test_support.hpp"
#include "qv/engine/engine_views.hpp"
#include "qv/engine/store_calls.hpp"
#include "qv/json/parse.hpp"
#include "qv/json/read.hpp"

namespace qv::engine::test {
namespace {

using Views = EngineTest;

alerts::RenderedAlert alert_with_audio(std::optional<std::string> audio) {
  alerts::RenderedAlert a;
  a.tts_audio = std::move(audio);
  return a;
}

TEST_F(Views, RoleScenesComeFromTheShowAndTheRig) {
  Engine engine = make_engine();
  settings::ShowConfig show;
  show.starting_scene = "Starting";
  show.ending_scene = "Ending";
  engine.state().studio.show.set(show);
  show::ScenesConfig scenes;
  scenes.brb_scene = "BRB";
  engine.state().studio.scenes.set(scenes);

  const show::RoleScenes roles = engine.role_scenes();
  EXPECT_EQ(roles, (show::RoleScenes{.starting = "Starting", .live = std::nullopt, .brb = "BRB", .ending = "Ending"}));
  auto [show_part, rig_part] = role_scenes_to_json(roles);
  EXPECT_EQ(json::write_text(show_part), R"({"ending_scene":"Ending","live_scene":null,"starting_scene":"Starting"})");
  EXPECT_EQ(json::write_text(rig_part), R"({"brb_scene":"BRB"})");
}

TEST(EngineViews, SpeechAudioOfThePlayingAlertFirstThenTheQueue) {
  alerts::AlertQueue queue;
  EXPECT_TRUE(speech_audio_ids(queue).empty());
  queue.playing = alerts::Playing{.alert = alert_with_audio("p")};
  queue.waiting.push_back({.alert = alert_with_audio("w1")});
  queue.waiting.push_back({.alert = alert_with_audio(std::nullopt)});
  queue.waiting.push_back({.alert = alert_with_audio("w3")});
  EXPECT_EQ(speech_audio_ids(queue), (std::vector<std::string>{"p", "w1", "w3"}));
  queue.playing->alert.tts_audio.reset();
  EXPECT_EQ(speech_audio_ids(queue), (std::vector<std::string>{"w1", "w3"}));
}

TEST(EngineViews, DiagnosticsEncoders) {
  struct Case {
    const char* name;
    std::optional<std::string> settings;
    std::optional<std::string> selected;
    std::vector<std::string> ids;
    std::vector<bool> selected_flags;
  };
  const std::vector<std::string> builtins{"ffmpeg_hardware", "obs_x264"};
  const Case cases[] = {
      {"no settings", std::nullopt, "obs_x264", builtins, {false, true}},
      {"no encoders member", R"({"fps":60})", std::nullopt, builtins, {false, false}},
      {"empty list", R"({"encoders":[]})", "ffmpeg_hardware", builtins, {true, false}},
      {"unknown selection", std::nullopt, "nvenc", builtins, {false, false}},
      {"studio list", R"({"encoders":[{"id":"a"},{"id":"b"}]})", "b", {"a", "b"}, {false, true}},
      {"nothing readable", R"({"encoders":[1,{"name":"x"}]})", "a", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<json::Value> settings;
    if (c.settings) settings = json::parse(*c.settings).value();
    const auto encoders = diagnostics_encoders(settings, c.selected);
    std::vector<std::string> ids;
    std::vector<bool> flags;
    for (const auto& e : encoders) {
      ids.push_back(e.id);
      flags.push_back(e.selected);
    }
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(flags, c.selected_flags);
  }
  const auto builtin = diagnostics_encoders(std::nullopt, std::nullopt);
  EXPECT_EQ(builtin[0], (diagnostics::DiagnosticsEncoder{.codec = "H.264", .hardware = true, .id = "ffmpeg_hardware",
                                                        .label = "Hardware (NVENC, AMF or Quick Sync)",
                                                        .selected = false}));
  EXPECT_EQ(builtin[1], (diagnostics::DiagnosticsEncoder{.codec = "H.264", .hardware = false, .id = "obs_x264",
                                                        .label = "x264", .selected = false}));
}

TEST(EngineViews, ConnectorStatesSkipPlatformsWithoutARecord) {
  PipelineState config;
  config.bot.statuses.clear();
  config.bot.statuses["kick"] = bot::PlatformStatus{.state = "error", .detail = "token expired"};
  config.bot.statuses["twitch"] = bot::PlatformStatus{.state = "connected"};
  const Platform order[] = {Platform::Twitch, Platform::YouTube, Platform::Kick, Platform::Facebook};
  const auto states = connector_states(config, order);
  ASSERT_EQ(states.size(), 2U);
  EXPECT_EQ(states[0], (diagnostics::ConnectorReportEntry{Platform::Twitch, "connected", std::nullopt}));
  EXPECT_EQ(states[1], (diagnostics::ConnectorReportEntry{Platform::Kick, "error", "token expired"}));
}

TEST_F(Views, SavedGoLiveSettingsGetTheVerticalDestination) {
  Engine engine = make_engine();
  const golive::GoLiveConfig defaults = golive::default_golive_config();
  EXPECT_EQ(engine.state().golive_config.get(), defaults);

  golive::GoLiveConfig three = defaults;
  three.destinations.pop_back();
  three.protect = false;
  engine.restore_golive_config(three);
  auto in_force = engine.state().golive_config.get();
  EXPECT_FALSE(in_force.protect);
  ASSERT_EQ(in_force.destinations.size(), 4U);
  EXPECT_EQ(in_force.destinations[3], defaults.destinations[3]);
  EXPECT_EQ(in_force.destinations[3].id, "youtube_vertical");

  golive::GoLiveConfig moved = defaults;
  std::swap(moved.destinations[0], moved.destinations[3]);
  moved.destinations[0].enabled = true;
  engine.restore_golive_config(moved);
  EXPECT_EQ(engine.state().golive_config.get(), moved);
}

TEST_F(Views, StoreCallsOnANewDatabase) {
  Engine engine = make_engine();
  EXPECT_TRUE(run(list_goals(engine)).value().empty());
  EXPECT_TRUE(run(list_timers(engine)).value().empty());
  EXPECT_TRUE(run(list_commands(engine)).value().empty());
  EXPECT_TRUE(run(list_designs(engine)).value().empty());
  EXPECT_TRUE(run(list_autoreplies(engine)).value().empty());
  EXPECT_TRUE(run(list_store_installs(engine)).value().empty());
  EXPECT_EQ(run(latest_store_undo(engine)).value(), std::nullopt);
  EXPECT_EQ(run(last_stream_started_at(engine)).value(), std::nullopt);
  // The built-in rules are given once, on a database that never had any.
  EXPECT_FALSE(run(list_alert_rules(engine)).value().empty());
}

TEST_F(Views, ABuiltInDesignIsRefusedAndNothingIsStored) {
  Engine engine = make_engine();
  designs::Design design;
  design.id = "d1";
  design.name = "Mine";
  design.built_in = true;
  auto refused = run(insert_design(engine, design));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().text(), "Built-in designs ship with the app and can't be saved as your own.");
  EXPECT_TRUE(run(list_designs(engine)).value().empty());
}

TEST_F(Views, AJobThatThrowsIsAnInternalErrorAndTheStoreGoesOn) {
  Engine engine = make_engine();
  auto thrown = run(engine.with_db([](store::Db&) -> Result<int, StoreError> { throw std::runtime_error("boom"); }));
  ASSERT_FALSE(thrown);
  ASSERT_TRUE(std::holds_alternative<EngineError::Internal>(thrown.error().kind));
  EXPECT_NE(thrown.error().text().find("boom"), std::string::npos) << thrown.error().text();
  EXPECT_TRUE(run(list_goals(engine)));
}

TEST_F(Views, StoppedTasksLetTheEngineGo) {
  WeakEngine weak;
  {
    Engine engine = make_engine();
    weak = engine.downgrade();
    // Parked on the engine's own status signal, holding a copy of the engine.
    engine.spawn([](Engine e) -> boost::asio::awaitable<void> {
      auto rx = e.watch_status_changes();
      auto never = co_await rx.wait_for([](std::uint64_t n) { return n == 1'000'000; });
      (void)never;
    }(engine));
    engine.stop_tasks();
    run(engine.tasks_idle());
  }
  EXPECT_FALSE(weak.upgrade());
}

}  // namespace
}  // namespace qv::engine::test
