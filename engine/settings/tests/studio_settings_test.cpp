#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "qv/engine/settings/engine_saves.hpp"
#include "qv/engine/settings/studio_records.hpp"
#include "qv/engine/settings/studio_settings.hpp"
#include "qv/log/capture.hpp"
#include "qv/rt/block_on.hpp"
#include "qv/rt/runtime.hpp"
#include "qv/store/testkit/db_fixture.hpp"

namespace qv::engine {
namespace {

class StudioSettingsTest : public store::test::FreshDbTest {
 protected:
  std::string stored(std::string_view key) {
    return text("SELECT value FROM settings WHERE key = '" + std::string(key) + "'");
  }
};

TEST_F(StudioSettingsTest, EachBlobIsWrittenUnderItsKey) {
  show::ScenesConfig scenes;
  scenes.event_rules.push_back(show::EventRule{.when = show::EventRuleWhen::Raid, .min = 3, .seconds = 9});
  bot::ModulesConfig modules;
  modules.roulette.min_bet = -4;
  show::MomentsConfig moments;
  moments.big_tip = -1;
  studio::PersistedStudioBench bench{.encoder_id = "x",
                                     .max_mpx_s = std::numeric_limits<double>::quiet_NaN(),
                                     .measured_at = -5};

  struct Case {
    const char* name;
    std::function<Result<void, StoreError>(store::Db&)> save;
    std::string_view key;
    std::vector<std::string> contains;  // the whole text when it starts with '='
  };
  const std::vector<Case> cases = {
      {"counters, empty", [](store::Db& db) { return save_counter_defs(db, kStudioCountersKey, {}); },
       kStudioCountersKey, {"=[]"}},
      {"counter without a command",
       [](store::Db& db) {
         return save_counter_defs(db, kStudioCountersKey, {bot::CounterDef{.name = "deaths"}});
       },
       kStudioCountersKey, {R"(=[{"name":"deaths","command":null,"reply":"{counter}: {count}","enabled":true}])"}},
      {"bench, nothing measured", [&](store::Db& db) { return save_studio_bench(db, bench); }, kStudioBenchKey,
       {R"(={"encoder_id":"x","is_software":false,"max_mpx_s":null,"max_sessions_ok":null,"measured_at":-5,"host_sig":""})"}},
      {"scenes", [&](store::Db& db) { return save_scenes_config(db, scenes); }, kStudioScenesKey,
       {R"({"chat_enabled":)", R"("chat_allowed":[],"hotkeys":[],"brb_scene":null,)", R"("brb_mute":[],)",
        R"("game_scenes":[],"event_rules":[{"when":"raid","min":3,"seconds":9}]})"}},
      {"modules", [&](store::Db& db) { return save_modules_config(db, modules); }, kStudioModulesKey,
       {R"({"eight_ball":{"enabled":)", R"("roulette":{"enabled":false,"min_bet":-4,)", R"("quotes":{"enabled":)"}},
      {"moments", [&](store::Db& db) { return save_moments_config(db, moments); }, kStudioMomentsKey,
       {R"({"big_tip":-1,"big_gift_value":)", R"("youtube_chapters":)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = c.save(*db_);
    ASSERT_TRUE(r) << r.error().text();
    const std::string got = stored(c.key);
    for (const std::string& want : c.contains) {
      if (want.starts_with('=')) {
        EXPECT_EQ(want.substr(1), got);
      } else {
        EXPECT_NE(std::string::npos, got.find(want)) << want << "\n" << got;
      }
    }
    EXPECT_EQ(1, scalar("SELECT count(*) FROM settings WHERE key = '" + std::string(c.key) + "'"));
  }
}

TEST_F(StudioSettingsTest, EventRuleKindsUseTheirNames) {
  struct Case {
    show::EventRuleWhen when;
    const char* text;
  };
  const Case cases[] = {{show::EventRuleWhen::Follow, "follow"}, {show::EventRuleWhen::Sub, "sub"},
                        {show::EventRuleWhen::Gift, "gift"},     {show::EventRuleWhen::Raid, "raid"},
                        {show::EventRuleWhen::Money, "money"}};
  for (const Case& c : cases) {
    show::ScenesConfig scenes;
    scenes.event_rules.push_back(show::EventRule{.when = c.when});
    ASSERT_TRUE(save_scenes_config(*db_, scenes));
    EXPECT_NE(std::string::npos, stored(kStudioScenesKey).find(std::string(R"({"when":")") + c.text + "\""))
        << c.text;
  }
}

TEST_F(StudioSettingsTest, EngineSavesOfCountersAndStreamInfo) {
  rt::Runtime runtime(rt::RuntimeOptions{.workers = 1});
  runtime.start();
  std::vector<bot::CounterDef> counters{bot::CounterDef{.name = "a", .command = "!a"}};
  auto saved = rt::block_on(runtime.executor(), save_counters(db_, counters));
  auto info = rt::block_on(runtime.executor(), save_stream_info_presets(db_, settings::Saved{}));
  runtime.stop();
  runtime.join();
  ASSERT_TRUE(saved);
  ASSERT_TRUE(info);
  EXPECT_EQ(R"([{"name":"a","command":"!a","reply":"{counter}: {count}","enabled":true}])", stored(kStudioCountersKey));
  EXPECT_EQ(R"({"presets":[],"history":[],"youtube_pending":null})", stored(kStreamInfoKey));
}

TEST_F(StudioSettingsTest, StreamInfoHistoryIsWrittenNewestFirst) {
  settings::Saved saved;
  for (std::int64_t at = 1; at <= 21; ++at) saved.push_history(settings::HistoryEntry{.at = at});
  settings::PlatformResult plain{.platform = Platform::Kick, .ok = true};
  settings::PlatformResult waiting{.platform = Platform::YouTube,
                                   .error = settings::PlatformError{.code = "c", .message = "m"},
                                   .waiting = true,
                                   .category = "Art"};
  saved.history.front().results = {plain, waiting};

  rt::Runtime runtime(rt::RuntimeOptions{.workers = 1});
  runtime.start();
  auto r = rt::block_on(runtime.executor(), save_stream_info_presets(db_, saved));
  runtime.stop();
  runtime.join();
  ASSERT_TRUE(r);

  const std::string got = stored(kStreamInfoKey);
  const char* const present[] = {
      R"("at":21,"results":[{"platform":"kick","ok":true,"applied":[],"skipped":[],"error":null},)",
      R"({"platform":"youtube","ok":false,"applied":[],"skipped":[],)"
      R"("error":{"code":"c","message":"m","hint":null},"waiting":true,"category":"Art"}])",
      R"("youtube_pending":null})",
  };
  for (const char* p : present) EXPECT_NE(std::string::npos, got.find(p)) << p << "\n" << got;
  EXPECT_EQ(std::string::npos, got.find(R"("at":1,)")) << "the oldest entry is dropped";
  EXPECT_NE(std::string::npos, got.find(R"("at":2,)"));
}

TEST_F(StudioSettingsTest, OneUnreadableStudioRowLeavesTheOthers) {
  ASSERT_TRUE(save_counter_defs(*db_, kStudioCountersKey, {bot::CounterDef{.name = "a"}}));
  ASSERT_TRUE(save_modules_config(*db_, bot::ModulesConfig{}));
  exec("INSERT INTO settings(key, value, updated_at) VALUES ('studio_show', '{\"broken\"', 1)");

  log::LogCapture capture(log::Level::error);
  const StudioRecords records = load_studio_records(*db_);
  log_studio_record_failures(records);

  ASSERT_TRUE(records.counters && records.counters->has_value());
  EXPECT_EQ("a", (**records.counters).at(0).name);
  ASSERT_TRUE(records.modules && records.modules->has_value());
  for (bool none : {records.scenes && !records.scenes->has_value(), records.moments && !records.moments->has_value(),
                    records.studio_bench && !records.studio_bench->has_value()}) {
    EXPECT_TRUE(none);
  }
  ASSERT_FALSE(records.show);
  EXPECT_TRUE(store::test::is_kind<StoreError::Json>(records.show.error()));

  const auto logged = capture.with_message("a Studio setting couldn't be read");
  ASSERT_EQ(1u, logged.size());
  EXPECT_EQ(log::Level::error, logged[0].level);
  EXPECT_EQ("show", logged[0].field("what"));
  EXPECT_TRUE(logged[0].field("error").has_value());
}

}  // namespace
}  // namespace qv::engine
