#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/co_spawn.hpp>

#include "feature_test.hpp"
#include "qv/engine/features/cloud_backup_state_file.hpp"
#include "qv/engine/features/failure_steps.hpp"
#include "qv/engine/features/platform_actions.hpp"
#include "qv/engine/features/worker_hand_off.hpp"
#include "qv/engine/settings/service_settings.hpp"
#include "qv/json/read.hpp"
#include "qv/log/capture.hpp"

namespace qv::engine {
namespace {

namespace fs = std::filesystem;

// Answers every call with `outcome` and reports what it was asked.
class FakeTarget final : public PlatformActionTarget {
 public:
  explicit FakeTarget(Result<void, ConnectorError> outcome) : outcome_(std::move(outcome)) {}
  boost::asio::awaitable<Result<void, ConnectorError>> delete_message(std::string id) override {
    called_.set_value("delete " + id);
    co_return outcome_;
  }
  boost::asio::awaitable<Result<void, ConnectorError>> ban_user(std::string user, std::string reason) override {
    called_.set_value("ban " + user + " " + reason);
    co_return outcome_;
  }
  boost::asio::awaitable<Result<void, ConnectorError>> send_chat(std::string text,
                                                                  std::optional<std::string> reply_to) override {
    called_.set_value("send " + text + (reply_to ? " to " + *reply_to : std::string(" plain")));
    co_return outcome_;
  }
  std::future<std::string> called() { return called_.get_future(); }

 private:
  Result<void, ConnectorError> outcome_;
  std::promise<std::string> called_;
};

ConnectorError upstream_failure() { return ConnectorError{"YouTube", ConnectorError::Refused{"message not found"}}; }

class PlatformActionsTest : public test::FeatureTest {};

boost::asio::awaitable<Result<void, ConnectorError>> failing_call() { co_return fail(upstream_failure()); }

TEST_F(PlatformActionsTest, AFailureIsLoggedAndShownOnce) {
  std::vector<std::string> frames;
  log::LogCapture logs(log::Level::warn);
  run(run_platform_action(Platform::YouTube, std::string(kDeleteMessageLabel), [] { return failing_call(); },
                          [&](FrameText t) { frames.push_back(*t); }));
  const std::string err = upstream_failure().text();
  const auto warned = logs.with_message("platform action failed");
  ASSERT_EQ(1u, warned.size());
  EXPECT_EQ("delete a message", warned[0].field("what"));
  EXPECT_EQ(err, warned[0].field("err"));
  ASSERT_EQ(1u, frames.size());
  auto frame = *json::read_text<json::Value>(frames[0]);
  const json::Value* data = frame.find("data");
  ASSERT_NE(nullptr, data);
  EXPECT_EQ("YouTube: couldn't delete a message", *data->find("message")->as_string());
  EXPECT_EQ("warn", *data->find("level")->as_string());
  EXPECT_EQ(err, *data->find("detail")->as_string());
  EXPECT_EQ(nullptr, data->find("key"));
  EXPECT_EQ(nullptr, data->find("action"));
}

TEST_F(PlatformActionsTest, SpawnedCallsReachTheConnectorAndMissingConnectorsAreSkipped) {
  log::LogCapture logs(log::Level::trace);
  spawn_ban_user(rt_.executor(), nullptr, Platform::Kick, "u1", "spam", [](FrameText) { ADD_FAILURE(); });
  EXPECT_TRUE(logs.records().empty());

  struct Case {
    std::function<void(std::shared_ptr<FakeTarget>)> spawn;
    std::string call;
  };
  auto publish = [](FrameText) { ADD_FAILURE() << "a successful call publishes nothing"; };
  const std::vector<Case> cases = {
      {[&](auto t) { spawn_delete_message(rt_.executor(), t, Platform::Twitch, "m1", publish); }, "delete m1"},
      {[&](auto t) { spawn_ban_user(rt_.executor(), t, Platform::Twitch, "u1", "spam", publish); }, "ban u1 spam"},
      {[&](auto t) { spawn_giveaway_reply(rt_.executor(), t, Platform::Twitch, "hi", std::nullopt, publish); },
       "send hi plain"},
      {[&](auto t) { spawn_giveaway_reply(rt_.executor(), t, Platform::Twitch, "hi", "m9", publish); },
       "send hi to m9"},
  };
  for (const auto& c : cases) {
    auto target = std::make_shared<FakeTarget>(Result<void, ConnectorError>());
    auto called = target->called();
    c.spawn(target);
    ASSERT_EQ(std::future_status::ready, called.wait_for(std::chrono::seconds(10)));
    EXPECT_EQ(c.call, called.get());
  }
}

Event event_named(const std::string& id) {
  Event e;
  e.id = id;
  return e;
}

boost::asio::awaitable<std::optional<Event>> receive(rt::MpscReceiver<Event>* rx) { co_return co_await rx->recv(); }

TEST_F(PlatformActionsTest, HandOffWaitsForRoomAndKeepsOrder) {
  auto [tx, rx] = rt::mpsc<Event>(1);
  ASSERT_TRUE(run(send_to_worker(tx, event_named("first"))));
  std::promise<Result<void, EngineError>> second;
  auto second_done = second.get_future();
  boost::asio::co_spawn(rt_.executor(), send_to_worker(tx, event_named("second")),
                        [&second](std::exception_ptr, Result<void, EngineError> r) { second.set_value(r); });
  EXPECT_EQ("first", run(receive(&rx))->id);
  ASSERT_EQ(std::future_status::ready, second_done.wait_for(std::chrono::seconds(10)));
  EXPECT_TRUE(second_done.get());
  EXPECT_EQ("second", run(receive(&rx))->id);
}

TEST_F(PlatformActionsTest, HandOffToAClosedChannelIsUnavailable) {
  auto [tx, rx] = rt::mpsc<Event>(4);
  rx.close();
  auto r = run(send_to_worker(tx, event_named("late")));
  ASSERT_FALSE(r);
  EXPECT_EQ(EngineError(EngineError::Unavailable{"the engine is shutting down"}), r.error());
  EXPECT_EQ(0u, rx.size());
}

class FailureStepsTest : public test::FeatureTest {
 protected:
  void overlay(const std::string& id) {
    exec("INSERT INTO overlays(id, name, token, width, height, widgets, created_at, updated_at) VALUES ('" + id +
         "', 'o', 'tok-" + id + "', 1920, 1080, '[]', 0, 0)");
  }
};

TEST_F(FailureStepsTest, RollBackRemovesThePackFoldersAndItsOverlays) {
  dir_.write("studio/packs/p1/scene.json", "{}");
  dir_.write("fonts/packs/p1/a.ttf", "x");
  dir_.write("studio/packs/p2/keep.json", "{}");
  overlay("o1");
  overlay("o3");
  overlay("other");
  log::LogCapture logs(log::Level::trace);
  run(roll_back_overlay_pack_import(dir_.path(), "p1", {"o1", "gone", "o3"}, db_));
  EXPECT_FALSE(fs::exists(dir_ / "studio/packs/p1"));
  EXPECT_FALSE(fs::exists(dir_ / "fonts/packs/p1"));
  EXPECT_TRUE(fs::exists(dir_ / "studio/packs/p2/keep.json"));
  EXPECT_EQ("other", text("SELECT group_concat(id) FROM overlays"));
  EXPECT_TRUE(logs.records().empty());

  // Nothing there, a file in place of the folder, an id that would leave packs/.
  dir_.write("studio/packs/p3", "a file");
  run(roll_back_overlay_pack_import(dir_.path(), "p3", {}, db_));
  run(roll_back_overlay_pack_import(dir_.path(), "missing", {}, db_));
  run(roll_back_overlay_pack_import(dir_.path(), "..", {}, db_));
  EXPECT_TRUE(fs::exists(dir_ / "studio/packs/p3"));
  EXPECT_TRUE(fs::exists(dir_ / "studio/packs/p2/keep.json"));
}

TEST(NoteRestoreFailure, LogsEachFailedStepAndKeepsTheFirst) {
  log::LogCapture logs(log::Level::warn);
  std::optional<EngineError> first;
  note_restore_failure("design a", first, {});
  EXPECT_FALSE(first);
  note_restore_failure("design b", first, fail(EngineError(EngineError::Conflict{"one"})));
  note_restore_failure("plugin c", first, fail(EngineError(EngineError::Conflict{"two"})));
  EXPECT_EQ(EngineError(EngineError::Conflict{"one"}), first);
  const auto warned = logs.with_message("a Store restore step failed");
  ASSERT_EQ(2u, warned.size());
  EXPECT_EQ("design b", warned[0].field("item"));
  EXPECT_EQ("plugin c", warned[1].field("item"));
  EXPECT_EQ("two", warned[1].field("error"));
}

TEST(TipPageRelayMessage, TheRelaysOwnWordsWhenItGivesThem) {
  const std::string fallback = "The relay refused the tip page settings.";
  struct Case {
    const char* body;
    std::string text;
  };
  const std::vector<Case> cases = {
      {R"({"error":{"message":"Slug taken."}})", "Slug taken."},
      {R"({"error":{"message":""}})", ""},
      {R"({"error":{"message":5}})", fallback},
      {R"({"error":"nope"})", fallback},
      {R"({})", fallback},
      {R"(["error"])", fallback},
      {"null", fallback},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.text, tip_page_relay_message(*json::read_text<json::Value>(c.body))) << c.body;
  }
}

TEST(CloudBackupState, FallsBackToTheBackupCopy) {
  testkit::TempDir dir;
  const fs::path path = cloud_backup_state_path(dir.path());
  EXPECT_EQ(dir / "cloud-backup" / "state.json", path);
  log::LogCapture logs(log::Level::warn);
  EXPECT_FALSE(load_cloud_backup_state<RemoteTunnelSetting>(path));  // neither file
  EXPECT_TRUE(logs.with_message("loaded JSON fallback from .bak").empty());

  dir.write("cloud-backup/state.json", R"({"wanted":true})");
  dir.write("cloud-backup/state.json.bak", R"({"wanted":false})");
  EXPECT_EQ(RemoteTunnelSetting{true}, load_cloud_backup_state<RemoteTunnelSetting>(path));
  EXPECT_TRUE(logs.with_message("loaded JSON fallback from .bak").empty());

  dir.write("cloud-backup/state.json", R"({"wanted":tr)");
  EXPECT_EQ(RemoteTunnelSetting{false}, load_cloud_backup_state<RemoteTunnelSetting>(path));
  const auto fell_back = logs.with_message("loaded JSON fallback from .bak");
  ASSERT_EQ(1u, fell_back.size());
  EXPECT_EQ(path.string(), fell_back[0].field("file"));
  EXPECT_EQ(path.string() + ".bak", fell_back[0].field("backup"));
}

}  // namespace
}  // namespace qv::engine
