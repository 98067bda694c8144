#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "feature_test.hpp"
#include "qv/engine/features/daily_backup_task.hpp"
#include "qv/engine/features/giveaway_task.hpp"
#include "qv/engine/features/prune_task.hpp"
#include "qv/engine/features/transcript_prune.hpp"
#include "qv/log/capture.hpp"
#include "qv/time/wall.hpp"

namespace qv::engine {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr std::int64_t kMinute = 60'000;
constexpr std::int64_t kDay = 86'400'000;

// A pause that runs the test's step for each call and ends the task after the last.
struct Script {
  std::vector<std::function<void()>> steps;
  std::vector<milliseconds> pauses;
};

boost::asio::awaitable<void> scripted_pause(std::shared_ptr<Script> s, milliseconds d) {
  const std::size_t n = s->pauses.size();
  s->pauses.push_back(d);
  if (n >= s->steps.size()) throw test::StopTask{};
  s->steps[n]();
  co_return;
}

TaskPause pause_of(std::shared_ptr<Script> s) {
  return [s](milliseconds d) { return scripted_pause(s, d); };
}

boost::asio::awaitable<std::vector<std::string>> no_ids() { co_return std::vector<std::string>{}; }

boost::asio::awaitable<std::vector<std::string>> ids_of(std::vector<std::string> ids) { co_return ids; }

class PruneTest : public test::FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    clock_.set_now_ms(now_);
    deps_.db = db_;
    deps_.keep_chat_days = [this] { return keep_days_; };
    deps_.alert_tts_audio = [] { return no_ids(); };
    deps_.data_folder = [this] { return data_folder_; };
    deps_.clock = &clock_;
  }
  void chat(const std::string& id, std::int64_t received_at, const std::string& kind = "chat_message") {
    exec("INSERT INTO events(id, platform, kind, origin, occurred_at, received_at, data) VALUES ('" + id +
         "', 'twitch', '" + kind + "', 'live', 0, " + std::to_string(received_at) + ", '{}')");
  }
  fs::path media(const std::string& id, const std::string& name, std::int64_t created_at,
                 const std::string& kind = "sound") {
    exec("INSERT INTO media(id, kind, name, mime, bytes, sha256, created_at) VALUES ('" + id + "', '" + kind +
         "', '" + name + "', 'audio/wav', 1, 'x', " + std::to_string(created_at) + ")");
    return dir_.write("media/" + id, "x");
  }
  std::int64_t rows(const std::string& table) { return scalar("SELECT count(*) FROM " + table); }

  const std::int64_t now_ = 1'767'225'600'000;  // 2026-01-01 00:00 UTC
  ManualClock clock_;
  std::uint32_t keep_days_ = 1;
  std::optional<fs::path> data_folder_;
  PruneDeps deps_;
};

TEST_F(PruneTest, OldChatGoesAndAStoredZeroMeansOneDay) {
  keep_days_ = 0;
  chat("old", now_ - kDay - 1);
  chat("new", now_ - kDay + kMinute);
  chat("old-follow", now_ - 10 * kDay, "follow");
  log::LogCapture logs(log::Level::info);
  run(prune_pass(deps_));
  EXPECT_EQ(0, scalar("SELECT count(*) FROM events WHERE id = 'old'"));
  EXPECT_EQ(2, rows("events"));
  const auto pruned = logs.with_message("pruned old chat");
  ASSERT_EQ(1u, pruned.size());
  EXPECT_EQ("1", pruned[0].field("removed"));

  logs.clear();
  run(prune_pass(deps_));  // nothing left to delete: no line
  EXPECT_TRUE(logs.records().empty());
}

TEST_F(PruneTest, SpeechAudioOlderThanAnHourGoesUnlessSomethingUsesIt) {
  const auto recent = media("recent", "speech.wav", now_ - 59 * kMinute);
  const auto old = media("old", "speech.ogg", now_ - 61 * kMinute);
  media("queued", "speech.wav", now_ - 100 * kDay);
  media("preview", "speech.wav", now_ - 100 * kDay);
  media("spoken", "speech.wav", now_ - 100 * kDay);
  media("upload", "speech.mp3", now_ - 100 * kDay);
  media("picture", "speech.wav", now_ - 100 * kDay, "image");
  deps_.voice_preview_media_ids = [] { return std::vector<std::string>{"preview"}; };
  deps_.chat_tts_audio_ids = [] { return std::vector<std::string>{"spoken"}; };
  alerts::AlertQueue queue;
  queue.waiting.push_back(alerts::Waiting{});
  queue.waiting.back().alert.tts_audio = "queued";
  auto ids = alert_queue_tts_audio(queue);
  deps_.alert_tts_audio = [ids] { return ids_of(ids); };

  log::LogCapture logs(log::Level::info);
  run(prune_pass(deps_));
  EXPECT_EQ(0, scalar("SELECT count(*) FROM media WHERE id = 'old'"));
  EXPECT_FALSE(fs::exists(old));
  EXPECT_TRUE(fs::exists(recent));
  EXPECT_EQ(6, rows("media"));
  const auto pruned = logs.with_message("pruned old tts audio");
  ASSERT_EQ(1u, pruned.size());
  EXPECT_EQ("1", pruned[0].field("removed"));
}

TEST_F(PruneTest, AlertQueueAudioPlayingFirstThenWaitingInOrder) {
  alerts::AlertQueue queue;
  for (const char* id : {"w1", "", "w2"}) {
    queue.waiting.push_back(alerts::Waiting{});
    if (*id) queue.waiting.back().alert.tts_audio = id;
  }
  queue.playing = alerts::Playing{};
  queue.playing->alert.tts_audio = "p";
  EXPECT_EQ((std::vector<std::string>{"p", "w1", "w2"}), alert_queue_tts_audio(queue));
}

TEST_F(PruneTest, TranscriptsOnlyOnceTheDataFolderIsKnown) {
  dir_.write("transcripts/2025-11-30.jsonl", "{}");
  log::LogCapture logs(log::Level::info);
  run(prune_pass(deps_));
  EXPECT_TRUE(fs::exists(dir_ / "transcripts/2025-11-30.jsonl"));
  EXPECT_TRUE(logs.records().empty());

  data_folder_ = dir_.path();
  run(prune_pass(deps_));
  EXPECT_FALSE(fs::exists(dir_ / "transcripts/2025-11-30.jsonl"));
  const auto pruned = logs.with_message("pruned old transcripts");
  ASSERT_EQ(1u, pruned.size());
  EXPECT_EQ("1", pruned[0].field("removed"));
}

TEST_F(PruneTest, TheTaskPassesThenPausesSixHours) {
  chat("old", now_ - 2 * kDay);
  auto script = std::make_shared<Script>();
  deps_.pause = pause_of(script);
  EXPECT_THROW(run(prune_task(deps_)), test::StopTask);
  EXPECT_EQ((std::vector<milliseconds>{milliseconds(21'600'000)}), script->pauses);
  EXPECT_EQ(0, rows("events"));
}

TEST(TranscriptPrune, OnlyDatedNamesBeforeTheCutoff) {
  testkit::TempDir dir;
  const std::int64_t now = 1'767'225'600'000 + 3'600'000;  // 2026-01-01 01:00 UTC; cutoff 2025-12-01
  struct Case {
    const char* name;
    bool removed;
  };
  const std::vector<Case> cases = {
      {"2025-11-30.jsonl", true},   {"2024-12-31.jsonl", true},  {"2025-12-01.jsonl", false},
      {"2025-12-02.jsonl", false},  {"2025-1-05.jsonl", false},  {"2025-11-30.json", false},
      {"2025-11-30.jsonl.bak", false}, {"notes.txt", false},
  };
  for (const auto& c : cases) dir.write(c.name, "x");
  EXPECT_EQ(2u, prune_transcripts(dir.path(), now));
  for (const auto& c : cases) EXPECT_EQ(!c.removed, fs::exists(dir / c.name)) << c.name;
  EXPECT_EQ(0u, prune_transcripts(dir / "missing", now));
  EXPECT_EQ("2025-12-01.jsonl", transcript_file_name(now - kTranscriptRetentionMs));
}

class DailyBackupTest : public test::FeatureTest {
 protected:
  void SetUp() override {
    FeatureTest::SetUp();
    deps_.db = db_;
    deps_.clock = &clock_;
    deps_.start_cloud_backup_upload = [this] { ++uploads_; };
  }
  std::size_t backups() {
    std::size_t n = 0;
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir_ / "backups", ec); !ec && it != fs::directory_iterator(); ++it) {
      n += it->path().extension() == ".db";
    }
    return n;
  }
  ManualClock clock_;
  DailyBackupDeps deps_;
  int uploads_ = 0;
};

TEST_F(DailyBackupTest, TakenWhenNoneOrTheNewestIsADayOld) {
  const std::int64_t real_now = now_ms();
  clock_.set_now_ms(real_now);
  log::LogCapture logs(log::Level::info);
  EXPECT_TRUE(run(daily_backup_check(deps_)));  // empty folder
  EXPECT_EQ(1u, backups());
  EXPECT_EQ(1, uploads_);
  EXPECT_EQ(1u, logs.with_message("took the daily backup").size());

  // The newest backup, whatever its reason, decides.
  dir_.write("backups/" + std::to_string(real_now + kDay) + "-manual.db", "x");
  clock_.set_now_ms(real_now + 2 * kDay - kMinute);
  EXPECT_FALSE(run(daily_backup_check(deps_)));
  EXPECT_EQ(2u, backups());
  clock_.set_now_ms(real_now + 2 * kDay);
  EXPECT_TRUE(run(daily_backup_check(deps_)));
  EXPECT_EQ(2, uploads_);
}

TEST_F(DailyBackupTest, AFailureIsLoggedEachCheckAndTheTaskGoesOn) {
  dir_.write("backups", "not a folder");
  auto script = std::make_shared<Script>();
  script->steps = {[] {}};
  deps_.pause = pause_of(script);
  log::LogCapture logs(log::Level::warn);
  EXPECT_THROW(run(daily_backup_task(deps_)), test::StopTask);
  EXPECT_EQ((std::vector<milliseconds>{milliseconds(3'600'000), milliseconds(3'600'000)}), script->pauses);
  const auto warned = logs.with_message("couldn't take the daily backup; trying again in an hour");
  EXPECT_EQ(2u, warned.size());
  EXPECT_EQ("quorvel_engine::backups", warned[0].target);
  EXPECT_EQ(0, uploads_);
}

class GiveawayTaskTest : public test::FeatureTest {
 protected:
  void spend(const std::string& giveaway, int viewer, int amount) {
    exec("INSERT OR IGNORE INTO viewers(id) VALUES (" + std::to_string(viewer) + ")");
    exec("INSERT OR IGNORE INTO loyalty_balances(viewer_id, points, updated_at) VALUES (" + std::to_string(viewer) +
         ", 10, 0)");
    exec("INSERT INTO giveaway_spend(giveaway_id, viewer_id, amount, at) VALUES ('" + giveaway + "', " +
         std::to_string(viewer) + ", " + std::to_string(amount) + ", 0)");
  }
};

TEST_F(GiveawayTaskTest, RefundsEveryUnfinishedEntryAtStart) {
  spend("g1", 1, 5);
  spend("g2", 1, 7);
  spend("g2", 2, 3);
  log::LogCapture logs(log::Level::info);
  run(refund_unfinished_giveaways(db_));
  EXPECT_EQ(0, scalar("SELECT count(*) FROM giveaway_spend"));
  EXPECT_EQ(22, scalar("SELECT points FROM loyalty_balances WHERE viewer_id = 1"));
  EXPECT_EQ(13, scalar("SELECT points FROM loyalty_balances WHERE viewer_id = 2"));
  const auto refunded = logs.with_message("refunded giveaway entries from an unfinished giveaway");
  ASSERT_EQ(1u, refunded.size());
  EXPECT_EQ("3", refunded[0].field("refunded"));
  EXPECT_EQ("quorvel_engine::giveaways", refunded[0].target);
}

TEST_F(GiveawayTaskTest, FlaggedChangesBecomeOneFramePerTick) {
  GiveawaySlot slot;
  std::vector<std::optional<std::string>> published;  // the prize, none for "no giveaway"
  auto script = std::make_shared<Script>();
  script->steps = {
      [&] {
        slot.state.current = engage::Giveaway::create("g", engage::GiveawayDraft{"a hat", "!hat", 0, false}, 1);
        for (int i = 0; i < 10; ++i) slot.state.changed = true;
      },
      [&] {
        slot.state.current.reset();
        slot.state.changed = true;
      },
      [] {},
  };
  GiveawayTaskDeps deps;
  deps.db = db_;
  deps.slot = &slot;
  deps.pause = pause_of(script);
  deps.publish_giveaway = [&](std::optional<GiveawayViews> views) {
    published.push_back(views ? std::optional<std::string>(views->pub.prize) : std::nullopt);
  };
  EXPECT_THROW(run(giveaway_task(deps)), test::StopTask);
  EXPECT_EQ((std::vector<std::optional<std::string>>{"a hat", std::nullopt}), published);
  EXPECT_EQ(4u, script->pauses.size());
  EXPECT_EQ(milliseconds(250), script->pauses[0]);
  EXPECT_FALSE(slot.state.changed);
}

}  // namespace
}  // namespace qv::engine
