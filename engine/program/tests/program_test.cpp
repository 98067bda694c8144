#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "qv/core/alerts/alert_defaults.hpp"
#include "qv/engine/alerts/alert_pipeline.hpp"
#include "qv/engine/alerts/alert_queue_service.hpp"
#include "qv/engine/chat/chat_state.hpp"
#include "qv/engine/cloud/cloud_sync.hpp"
#include "qv/engine/engine.hpp"
#include "qv/engine/intake/intake_services.hpp"
#include "qv/engine/keychain/memory_secrets.hpp"
#include "qv/engine/program/program_hooks.hpp"
#include "qv/engine/program/program_services.hpp"
#include "qv/engine/speech/chat_speech.hpp"
#include "qv/json/parse.hpp"
#include "qv/json/write.hpp"
#include "qv/core/events/roles.hpp"
#include "qv/rt/block_on.hpp"
#include "qv/rt/runtime.hpp"
#include "qv/store/alerts/alert_queue_state.hpp"
#include "qv/store/db.hpp"
#include "qv/store/events/event_log.hpp"
#include "qv/time/wall.hpp"
#include "qv/ulid.hpp"
#include "qv/testkit/temp_dir.hpp"

namespace qv::engine::test {
namespace {

struct SeenFrame {
  std::string type;
  json::Value data;
};

SeenFrame seen(const std::string& text) {
  auto v = json::parse(text);
  if (!v) return {"<unparsable>", {}};
  SeenFrame f;
  if (const json::Value* t = v->find("type"); t && t->as_string()) f.type = *t->as_string();
  if (const json::Value* d = v->find("data")) f.data = *d;
  return f;
}

std::string member_text(const json::Value& v, std::string_view key) {
  const json::Value* m = v.find(key);
  return m && m->as_string() ? *m->as_string() : std::string("<none>");
}

// The next frame of that type whose `key` member (when given) reads `value`, or merely
// exists when `value` is empty; none after 10 s.
template <class Receiver>
boost::asio::awaitable<std::optional<SeenFrame>> next_of(Receiver* rx, std::string type, std::string key,
                                                         std::string value) {
  using namespace boost::asio::experimental::awaitable_operators;
  boost::asio::steady_timer limit(co_await boost::asio::this_coro::executor, std::chrono::seconds(10));
  for (;;) {
    auto got = co_await (rx->recv() || limit.async_wait(boost::asio::use_awaitable));
    if (got.index() == 1) co_return std::nullopt;
    auto& received = std::get<0>(got);
    if (!received) continue;
    SeenFrame f;
    if constexpr (std::is_same_v<Receiver, FrameHub::TextReceiver>) {
      f = seen(**received);
    } else {
      f = seen(*(*received)->text);
    }
    if (f.type != type) continue;
    if (!key.empty() && value.empty() && f.data.find(key) == nullptr) continue;
    if (!key.empty() && !value.empty() && member_text(f.data, key) != value) continue;
    co_return f;
  }
}

Event follow(std::string name) {
  Event e;
  e.platform = Platform::Twitch;
  e.source_id = "follow-" + name;
  e.origin = EventOrigin::Live;
  kinds::Follow f;
  f.actor.platform = Platform::Twitch;
  f.actor.id = "u-" + name;
  f.actor.login = name;
  f.actor.display_name = name;
  e.kind = std::move(f);
  return e;
}

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() { runtime_.start(); }
  ~ProgramTest() override {
    if (engine_) stop(*engine_);
    runtime_.stop();
    runtime_.join();
  }

  template <class T>
  T run(boost::asio::awaitable<T> task) {
    return rt::block_on(runtime_.executor(), std::move(task));
  }

  Engine create() {
    auto made = run(Engine::create({}, dir_.path(), std::make_shared<MemorySecrets>(), program_hooks()));
    if (!made) ADD_FAILURE() << made.error().text();
    return std::move(made.value());  // throws, ending the test, when creation failed
  }

  void stop(const Engine& engine) {
    engine.stop_tasks();
    run(engine.tasks_idle());
  }

  std::optional<std::string> stored_id(const std::string& source_id) {
    return engine_->db()->read_connection([&](store::Connection& c) -> std::optional<std::string> {
      auto row = c.query_row("SELECT id FROM events WHERE source_id = ?1", {source_id});
      if (!row || !*row) return std::nullopt;
      auto id = (*row)->text(0);
      return id ? std::optional<std::string>(*id) : std::nullopt;
    });
  }

  std::int64_t scalar(const std::string& sql) {
    return engine_->db()->read_connection([&](store::Connection& c) -> std::int64_t {
      auto row = c.query_row(sql);
      return row && *row ? (*row)->int64(0).value_or(-1) : -1;
    });
  }

  // The event as the intake leaves it: stamped and stored.
  Event stored(Event e) {
    e.id = new_ulid();
    e.seq = engine_->next_seq();
    e.occurred_at = now_ms();
    e.received_at = e.occurred_at;
    auto inserted = store::insert_event(*engine_->db(), e);
    EXPECT_TRUE(inserted && *inserted);
    return e;
  }

  rt::Runtime runtime_{rt::RuntimeOptions{.workers = 2}};
  testkit::TempDir dir_;
  std::optional<Engine> engine_;
};

// Follows sent by a connector go through the intake in order: each stored once, alerted
// under the default rules, then shown; the platform's repeat is dropped.
TEST_F(ProgramTest, PlatformEventsAreStoredAlertedAndShownOnce) {
  engine_ = create();
  engine_->write_pipeline_state()->bot.alert_rules = alerts::default_alert_rules();
  auto texts = engine_->subscribe_text();
  auto frames = engine_->subscribe();
  auto sender = engine_->event_sender();

  ASSERT_TRUE(sender.try_send(follow("ada")));
  ASSERT_TRUE(sender.try_send(follow("ada")));  // the platform sent it twice
  ASSERT_TRUE(sender.try_send(follow("bea")));
  for (const std::string name : {"ada", "bea"}) {
    const auto shown = run(next_of(&texts, "event", "", ""));
    ASSERT_TRUE(shown) << name;
    const auto id = stored_id("follow-" + name);
    ASSERT_TRUE(id) << name;
    EXPECT_EQ(member_text(shown->data, "id"), *id);
  }
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM events"), 2);
  const auto first = stored_id("follow-ada");
  ASSERT_TRUE(first);
  EXPECT_TRUE(run(next_of(&frames, "alert", "event_id", *first)));
  auto saved = store::load_alert_queue(*engine_->db());
  ASSERT_TRUE(saved && *saved && (*saved)->playing);
  EXPECT_EQ((*saved)->playing->alert.event_id, *first);
  EXPECT_EQ((*saved)->waiting.size(), 1u);
}

// A live chat line of a moderator counts into the session tally through the intake, and
// the changed credits go to the end-credits overlays.
TEST_F(ProgramTest, LiveChatOfAModeratorReachesTheCredits) {
  engine_ = create();
  auto frames = engine_->subscribe();
  Event line;
  line.platform = Platform::Twitch;
  line.source_id = "chat-1";
  line.origin = EventOrigin::Live;
  kinds::ChatMessage chat;
  chat.actor.platform = Platform::Twitch;
  chat.actor.id = "u-mo";
  chat.actor.login = "mo";
  chat.actor.display_name = "Mo";
  chat.actor.roles = roles::MODERATOR;
  chat.content.text = "hello";
  line.kind = std::move(chat);

  ASSERT_TRUE(engine_->event_sender().try_send(line));
  const auto credits = run(next_of(&frames, "state", "credits", ""));
  ASSERT_TRUE(credits);
  const json::Value* mods = credits->data.find("credits")->find("mods");
  ASSERT_TRUE(mods && mods->as_array());
  ASSERT_EQ(mods->as_array()->size(), 1u);
  EXPECT_NE(json::write_compact(*mods).find("Mo"), std::string::npos);
  EXPECT_EQ(engine_->read_pipeline_state()->session.credits.mods.size(), 1u);
}

// The attached alert path works on the engine's own queue: a live follow is counted into
// the credits, alerted under the default rules and saved in the queue; the next one is
// started by the dispatcher the hooks run, once the first has played.
TEST_F(ProgramTest, AlertsQueueOnTheEngineAndTheDispatcherPlaysThem) {
  engine_ = create();
  engine_->write_pipeline_state()->bot.alert_rules = alerts::default_alert_rules();
  auto frames = engine_->subscribe();
  const auto services = program_services(*engine_);

  const Event first = stored(follow("ada"));
  run(services->alert_pipeline->alerts_on_event(first));
  // The tally comes before the alert.
  EXPECT_TRUE(run(next_of(&frames, "state", "credits", "")));
  const auto alert = run(next_of(&frames, "alert", "event_id", first.id));
  ASSERT_TRUE(alert);
  auto saved = store::load_alert_queue(*engine_->db());
  ASSERT_TRUE(saved && *saved && (*saved)->playing);
  EXPECT_EQ((*saved)->playing->alert.event_id, first.id);
  const std::string first_alert = (*saved)->playing->alert.alert_id;

  const Event second = stored(follow("bea"));
  run(services->alert_pipeline->alerts_on_event(second));
  saved = store::load_alert_queue(*engine_->db());
  ASSERT_TRUE(saved && *saved);
  ASSERT_EQ((*saved)->waiting.size(), 1u);
  EXPECT_EQ((*saved)->waiting[0].alert.event_id, second.id);

  // The overlay says the first alert is over; only the dispatcher starts the next, after
  // the gap between alerts.
  (void)run(services->alert_queue->alert_playback(first_alert, alerts::AckPhase::Finished));
  saved = store::load_alert_queue(*engine_->db());
  ASSERT_TRUE(saved && *saved);
  EXPECT_FALSE((*saved)->playing);
  EXPECT_TRUE(run(next_of(&frames, "alert", "event_id", second.id)));
  saved = store::load_alert_queue(*engine_->db());
  ASSERT_TRUE(saved && *saved && (*saved)->playing);
  EXPECT_EQ((*saved)->playing->alert.event_id, second.id);
}

// Every caller, on any thread, gets the one set, and each member is attached under its
// own type for code that holds only the engine.
TEST_F(ProgramTest, ServicesAreMadeOncePerEngine) {
  engine_ = create();
  constexpr int kThreads = 8;
  std::vector<std::shared_ptr<ProgramServices>> got(kThreads);
  std::latch go(kThreads);
  {
    std::vector<std::jthread> threads;
    for (int i = 0; i < kThreads; ++i) {
      threads.emplace_back([&, i] {
        go.arrive_and_wait();
        got[i] = program_services(*engine_);
      });
    }
  }
  const auto first = program_services(*engine_);
  for (const auto& s : got) EXPECT_EQ(s, first);

  EngineServices& services = engine_->state().services;
  EXPECT_EQ(services.get<AlertQueueService>(), first->alert_queue);
  EXPECT_EQ(services.get<AlertPipeline>(), first->alert_pipeline);
  EXPECT_EQ(services.get<ChatState>(), first->chat_state);
  EXPECT_EQ(services.get<IntakeServices>(), first->intake);
  EXPECT_EQ(services.get<CloudSync>(), first->cloud_sync);
  EXPECT_EQ(services.get<ChatSpeech>(), first->chat_speech);

  // Another engine has its own.
  testkit::TempDir other_dir;
  auto other = Engine::create_for_test(runtime_.executor(), other_dir.path());
  ASSERT_TRUE(other);
  EXPECT_NE(program_services(*other), first);
}

// The services hold the engine weakly: once its tasks stop, dropping the last handle
// frees it.
TEST_F(ProgramTest, EngineIsFreedOnceItsTasksStop) {
  Engine engine = create();
  (void)program_services(engine);
  const WeakEngine weak = engine.downgrade();
  stop(engine);
  { Engine gone = std::move(engine); }
  EXPECT_FALSE(weak.upgrade());
}

}  // namespace
}  // namespace qv::engine::test
