#include <gtest/gtest.h>

#include <future>
#include <thread>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>

#include "chat_fixture.hpp"
#include "qv/engine/chat/engine_chat_host.hpp"
#include "qv/engine/chat/event_intake.hpp"
#include "qv/engine/engine_state.hpp"
#include "qv/testkit/temp_dir.hpp"

namespace qv::engine::test {
namespace {

class EngineIntakeTest : public ::testing::Test {
 protected:
  void SetUp() override { runtime.start(); }
  void TearDown() override {
    runtime.stop();
    runtime.join();
  }
  rt::Runtime runtime{rt::RuntimeOptions{.workers = 2}};
  testkit::TempDir dir;
};

// The engine's queue feeds the pipeline; the engine's window drops the repeat; the
// filter's verdict reaches the engine's connector; the task ends with the engine.
TEST_F(EngineIntakeTest, EventsFromTheEngineQueueRunThroughThePipeline) {
  auto created = Engine::create_for_test(runtime.executor(), dir.path());
  ASSERT_TRUE(created);
  std::optional<Engine> engine = std::move(*created);
  auto twitch = std::make_shared<testkit::FakeConnector>(Platform::Twitch);
  engine->set_connector(twitch);
  {
    auto config = engine->write_pipeline_state();
    config->bot.filters.words.list = {"badword"};
    config->bot.filters.words.lookalikes = false;
    config->live[Platform::Twitch] = true;
  }
  auto state = std::make_shared<ChatState>();
  auto sender = engine->event_sender();
  std::promise<void> ended;
  auto done = ended.get_future();
  auto intake = [](WeakEngine weak, std::shared_ptr<ChatState> s, std::promise<void>* end) -> boost::asio::awaitable<void> {
    co_await engine_event_intake(std::move(weak), std::move(s));
    end->set_value();
  };
  boost::asio::co_spawn(runtime.executor(), intake(engine->downgrade(), state, &ended), boost::asio::detached);

  Event bad = chat_event("badword");
  ASSERT_TRUE(sender.try_send(bad));
  ASSERT_TRUE(sender.try_send(bad));  // the same message again
  ASSERT_TRUE(twitch->wait_for_calls(1, std::chrono::seconds(10)));
  EXPECT_EQ(twitch->calls().at(0).op, "delete_message");

  ASSERT_TRUE(sender.try_send(chat_event("hello", "u2")));
  auto db = engine->db();
  auto stored = [&] {
    return db->read_connection([](store::Connection& c) {
      auto row = c.query_row("SELECT COUNT(*) FROM events");
      return row && *row ? (*row)->int64(0).value_or(0) : 0;
    });
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (stored() < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  EXPECT_EQ(stored(), 2);
  EXPECT_EQ(twitch->calls_of("delete_message").size(), 1u);
  EXPECT_TRUE(engine->is_message_hidden(Platform::Twitch, "m-badword-u1"));

  { auto drop = std::move(sender); }
  engine.reset();
  db.reset();
  EXPECT_EQ(done.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

// A connector status replaces the platform's status and is announced; losing the
// sign-in also raises the account notice, once.
TEST_F(EngineIntakeTest, ConnectorStatusIsKeptAndAnnounced) {
  auto created = Engine::create_for_test(runtime.executor(), dir.path());
  ASSERT_TRUE(created);
  Engine engine = std::move(*created);
  auto state = std::make_shared<ChatState>();
  auto texts = engine.frames().subscribe_text();
  Event lost;
  lost.platform = Platform::Kick;
  lost.kind = kinds::Connector{ConnectorStatus(connector_state::SignInNeeded{})};
  for (int i = 0; i < 2; ++i) {
    lost.occurred_at = 1'000'000 + i * 5'000;  // two reports, not one delivered twice
    EngineChatHost host(engine, state);
    rt::block_on(runtime.executor(), ingest_event(host, lost));
  }
  std::vector<std::string> frames;
  while (auto text = texts.try_recv()) frames.push_back(**text);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_NE(frames[0].find("\"type\":\"status\""), std::string::npos);
  EXPECT_NE(frames[0].find("\"state\":\"sign_in_needed\""), std::string::npos);
  EXPECT_NE(frames[1].find("Kick needs you to sign in again."), std::string::npos);
  EXPECT_NE(frames[1].find("account:kick"), std::string::npos);
  EXPECT_NE(frames[2].find("\"type\":\"status\""), std::string::npos);
  EXPECT_EQ(engine.read_pipeline_state()->bot.statuses.at("kick").state, "sign_in_needed");
}

}  // namespace
}  // namespace qv::engine::test
