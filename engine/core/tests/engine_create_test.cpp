// Engine::create against a real data folder: what it opens, restores and starts, in
// which order, and what it does with unreadable parts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine_test_support.hpp"
#include "qv/engine/keychain/memory_secrets.hpp"
#include "qv/engine/settings/service_settings.hpp"
#include "qv/log/capture.hpp"
#include "qv/store/accounts/accounts.hpp"
#include "qv/store/settings_rows.hpp"

namespace qv::engine::test {
namespace {

constexpr const char* kTaskOrder[] = {
    "prune",       "daily_backup", "pipeline_intake", "viewer_tracking", "channel_totals", "alert_dispatcher",
    "chat_tts",    "timers",       "schedule",        "automations",     "loyalty",        "polls",
    "giveaway",    "watch_time",   "away",            "voice_clip",      "game_scenes",    "stream_info",
    "music",       "history",      "cloud_backup",    "discord_perks",   "cloud_bot",      "smart",
    "labels",      "quor_account", "cloud_sync",
};

EngineTasks::Task recorder(std::shared_ptr<StartLog> log, std::string name) {
  return [log, name](Engine) {
    log->add(name);
    return done_at_once();
  };
}

// Every task and restoration hook records its start in `log`.
EngineHooks recording_hooks(const std::shared_ptr<StartLog>& log) {
  EngineHooks hooks;
  EngineTasks& t = hooks.tasks;
  EngineTasks::Task* slots[] = {
      &t.prune,       &t.daily_backup, nullptr,        &t.viewer_tracking, &t.channel_totals, &t.alert_dispatcher,
      &t.chat_tts,    &t.timers,       &t.schedule,    &t.automations,     &t.loyalty,        &t.polls,
      &t.giveaway,    &t.watch_time,   &t.away,        &t.voice_clip,      &t.game_scenes,    &t.stream_info,
      &t.music,       &t.history,      &t.cloud_backup, &t.discord_perks,  &t.cloud_bot,      &t.smart,
      &t.labels,      &t.quor_account, &t.cloud_sync,
  };
  for (std::size_t i = 0; i < std::size(slots); ++i) {
    if (slots[i]) *slots[i] = recorder(log, kTaskOrder[i]);
  }
  t.pipeline_intake = [log](Engine, rt::MpscReceiver<Event>) {
    log->add("pipeline_intake");
    return done_at_once();
  };
  t.saved_signins = [log](Engine, std::vector<store::AccountRecord>) {
    log->add("saved_signins");
    return done_at_once();
  };
  hooks.resume_guest_link = recorder(log, "resume_guest_link");
  return hooks;
}

class Create : public EngineTest {
 protected:
  Result<Engine, EngineError> create(EngineHooks hooks, PlatformCredentials credentials = {}) {
    auto made = run(Engine::create(std::move(credentials), dir_.path(), std::make_shared<MemorySecrets>(),
                                   std::move(hooks)));
    if (made) track(*made);
    return made;
  }

  // Rows written before the engine opens the folder.
  void seed(const std::function<void(store::Db&)>& write) {
    auto db = store::Db::open_and_migrate(dir_.path());
    ASSERT_TRUE(db) << db.error().text();
    write(**db);
  }
};

TEST_F(Create, AnEmptyFolderGetsADatabaseAndEveryTaskInOrder) {
  auto log = std::make_shared<StartLog>();
  log::LogCapture capture(log::Level::warn);

  auto engine = create(recording_hooks(log));

  ASSERT_TRUE(engine) << engine.error().text();
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "quorvel.db"));
  std::vector<std::string> expected(std::begin(kTaskOrder), std::end(kTaskOrder));
  EXPECT_EQ(log->names(), expected);  // no relay: the guest link isn't resumed; no sign-in failed
  EXPECT_TRUE(capture.records().empty());
  EXPECT_TRUE(engine->state().viewers_task.lock()->has_value());
  // The intake took the queue's receiving end.
  EXPECT_FALSE(engine->take_event_receiver());
  EXPECT_EQ(engine->settings(), settings::EngineSettings{});
}

TEST_F(Create, AFolderThatCantHoldADatabaseFailsAndStartsNothing) {
  const auto file = dir_.path() / "not-a-folder";
  std::ofstream(file) << "x";
  auto log = std::make_shared<StartLog>();

  auto made = run(Engine::create({}, file, std::make_shared<MemorySecrets>(), recording_hooks(log)));

  ASSERT_FALSE(made);
  EXPECT_TRUE(std::holds_alternative<EngineError::Store>(made.error().kind)) << made.error().text();
  EXPECT_TRUE(log->names().empty());
}

TEST_F(Create, SavedStateIsPutBackAndABrokenStudioSettingKeepsItsDefault) {
  seed([](store::Db& db) {
    settings::EngineSettings app;
    app.keep_chat_days = 7;
    ASSERT_TRUE(store::write_setting(db, "engine", app));
    ASSERT_TRUE(store::write_setting_json(db, "studio_modules", R"({"shoutout":5})"));
    show::ScenesConfig scenes;
    scenes.brb_scene = "Be right back";
    ASSERT_TRUE(store::write_setting(db, "studio_scenes", scenes));
    settings::SmartSettings smart;
    smart.replies = true;
    ASSERT_TRUE(store::write_setting(db, "smart", smart));
    CloudBotState bot;
    bot.enabled = true;
    bot.version = 3;
    ASSERT_TRUE(store::write_setting(db, "cloud_bot", bot));
  });
  log::LogCapture capture(log::Level::warn);

  auto engine = create({});

  ASSERT_TRUE(engine) << engine.error().text();
  EXPECT_EQ(engine->settings().keep_chat_days, 7U);
  const EngineState& state = engine->state();
  EXPECT_EQ(state.studio.scenes.get().brb_scene, "Be right back");
  EXPECT_EQ(state.studio.modules.get(), bot::ModulesConfig{});
  EXPECT_TRUE(state.smart_state.get().replies);
  EXPECT_EQ(state.cloud_bot_state.get().version, 3);

  const auto records = capture.records();
  ASSERT_EQ(records.size(), 1U);
  EXPECT_EQ(records[0].level, log::Level::error);
  EXPECT_EQ(records[0].message, "a Studio setting couldn't be read");
  EXPECT_EQ(records[0].field("what"), "modules");
}

TEST_F(Create, UnreadableRowsAreLoggedAndStartEmpty) {
  seed([](store::Db& db) {
    ASSERT_TRUE(store::write_setting_json(db, "history_upload", "[1]"));
    ASSERT_TRUE(store::write_setting_json(db, "discord_vexa", "[1]"));
    ASSERT_TRUE(store::write_setting_json(db, "cloud_bot", "[1]"));
    ASSERT_TRUE(store::write_setting_json(db, "smart", "[1]"));
  });
  log::LogCapture capture(log::Level::warn);

  auto engine = create({});

  ASSERT_TRUE(engine) << engine.error().text();
  std::vector<std::string> messages;
  for (const auto& r : capture.records()) messages.push_back(r.message);
  // The cloud-bot setting fails silently.
  EXPECT_EQ(messages, (std::vector<std::string>{"couldn't read unsent stream history; starting empty",
                                                "couldn't read unsent Discord perks; starting empty",
                                                "couldn't read the smart settings; they start off"}));
  EXPECT_EQ(engine->state().cloud_bot_state.get(), CloudBotState{});
}

TEST_F(Create, TheGuestLinkIsResumedOnlyWithARelay) {
  auto log = std::make_shared<StartLog>();
  ASSERT_TRUE(create(recording_hooks(log), PlatformCredentials{.relay_url = "https://relay.test"}));
  const auto names = log->names();
  const auto at = std::find(names.begin(), names.end(), "resume_guest_link");
  ASSERT_NE(at, names.end());
  // After the product account task, before cloud sync.
  EXPECT_EQ(*(at - 1), "quor_account");
  EXPECT_EQ(*(at + 1), "cloud_sync");
}

TEST_F(Create, UnreadableSignInsGiveOneNoticeAndStartTheRetry) {
  seed([](store::Db& db) {
    for (const char* platform : {"youtube", "twitch"}) {
      ASSERT_TRUE(store::save_account(db, {.platform = platform, .user_id = "u", .login = "l", .display_name = "d"}));
    }
  });
  auto log = std::make_shared<StartLog>();
  EngineHooks hooks = recording_hooks(log);
  // The notice goes out during construction: subscribe from the first hook that runs.
  auto live = std::make_shared<std::optional<FrameHub::TextReceiver>>();
  hooks.start_saved_account = [log, live](Engine engine, store::AccountRecord account) {
    if (!*live) *live = engine.subscribe_text();
    log->add("start " + account.platform);
    return [](bool unreadable) -> boost::asio::awaitable<bool> { co_return unreadable; }(true);
  };

  auto engine = create(std::move(hooks));

  ASSERT_TRUE(engine) << engine.error().text();
  const auto names = log->names();
  ASSERT_GE(names.size(), 3U);
  EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
            (std::vector<std::string>{"start twitch", "start youtube", "saved_signins"}));
  ASSERT_TRUE(*live);
  auto notice = (*live)->try_recv();
  ASSERT_TRUE(notice);
  EXPECT_EQ(**notice,
            R"({"data":{"detail":"The keychain didn't open (twitch, youtube). Quorvel keeps them and tries again )"
            R"(every 30 seconds.","key":"accounts:keychain","level":"warn","message":"Your saved sign-ins can't be )"
            R"(read yet"},"type":"notice","v":1})");
  EXPECT_FALSE((*live)->try_recv());
}

TEST_F(Create, StoppingTheViewerTaskLeavesTheOthersRunning) {
  EngineHooks hooks;
  auto parked = [](Engine engine) -> boost::asio::awaitable<void> {
    auto rx = engine.watch_status_changes();
    auto never = co_await rx.wait_for([](std::uint64_t n) { return n == 1'000'000; });
    (void)never;
  };
  hooks.tasks.viewer_tracking = parked;
  hooks.tasks.prune = parked;
  auto engine = create(std::move(hooks));
  ASSERT_TRUE(engine) << engine.error().text();
  EXPECT_EQ(engine->state().tasks.running(), 2U);

  auto handle = engine->state().viewers_task.get();
  ASSERT_TRUE(handle);
  handle->abort();
  run(engine->state().tasks.wait_at_most(1));
  EXPECT_EQ(engine->state().tasks.running(), 1U);
}

}  // namespace
}  // namespace qv::engine::test
