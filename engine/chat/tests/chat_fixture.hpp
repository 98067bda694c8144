#pragma once
// A chat host for tests: a real store in a temporary folder, a real frame hub, recording
// connectors, a fixed clock and the engine hooks written down in the order they ran.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "qv/connector/connector.hpp"
#include "qv/connector/testkit/fake_connector.hpp"
#include "qv/core/events/event.hpp"
#include "qv/engine/chat/chat_host.hpp"
#include "qv/engine/chat/chat_state.hpp"
#include "qv/engine/frames/frame_hub.hpp"
#include "qv/rt/block_on.hpp"
#include "qv/rt/runtime.hpp"
#include "qv/store/testkit/db_fixture.hpp"
#include "qv/time/wall.hpp"

namespace qv::engine {

inline void PrintTo(const ChatOutcome& o, std::ostream* os) {
  *os << (o.kind == ChatOutcome::Kind::Pass ? "Pass" : o.kind == ChatOutcome::Kind::Removed ? "Removed" : "Held")
      << "(" << o.reason << ")";
}

}  // namespace qv::engine

namespace qv::engine::test {

using RecordingConnector = testkit::FakeConnector;

class TestHost : public ChatHost {
 public:
  explicit TestHost(std::shared_ptr<store::Db> db) : db_(std::move(db)) {}

  std::shared_ptr<ChatState> state = std::make_shared<ChatState>();
  FrameHub hub{0};
  std::shared_ptr<ChatSettings> settings = std::make_shared<ChatSettings>();
  std::map<Platform, std::shared_ptr<RecordingConnector>> connectors;
  std::vector<std::pair<Platform, std::string>> hidden;
  std::vector<std::pair<Platform, std::string>> remembered;
  std::vector<std::string> steps;  // the hooks, in the order they ran
  std::vector<StudioChatRequest> studio;
  std::int64_t clock = qv::now_ms();  // the store stamps chat with the wall clock
  StreamInfoText info;
  std::optional<std::string> builtin_reply;

  RecordingConnector& connect(Platform platform) {
    auto c = std::make_shared<RecordingConnector>(platform);
    connectors[platform] = c;
    return *c;
  }

  std::shared_ptr<ChatState> chat_state() override { return state; }
  std::shared_ptr<store::Db> db() override { return db_; }
  FrameHub& frames() override { return hub; }
  std::shared_ptr<const ChatSettings> chat_settings() override { return settings; }
  std::shared_ptr<Connector> connector(Platform platform) override {
    auto it = connectors.find(platform);
    return it == connectors.end() ? nullptr : it->second;
  }
  void hide_message(Platform platform, std::string_view id) override {
    if (!id.empty()) hidden.emplace_back(platform, std::string(id));
  }
  void remember_hidden_message(Platform platform, std::string_view id) override {
    remembered.emplace_back(platform, std::string(id));
  }
  std::int64_t now_ms() override { return clock; }

  boost::asio::awaitable<void> handle_unstored(Event&) override {
    steps.push_back("unstored");
    co_return;
  }
  boost::asio::awaitable<void> kind_followups(Event&) override {
    steps.push_back("kind_followups");
    co_return;
  }
  void record_history(const Event&, const std::optional<ChatterKind>&) override { steps.push_back("history"); }
  boost::asio::awaitable<void> alert_pipeline(const Event&) override {
    steps.push_back("alert");
    co_return;
  }
  boost::asio::awaitable<void> speak_chat(const Event&) override {
    steps.push_back("speak");
    co_return;
  }
  void hand_to_automations(const Event&) override { steps.push_back("automations"); }
  boost::asio::awaitable<void> chat_followups(const Event&) override {
    steps.push_back("followups");
    co_return;
  }
  void note_session(const Event&) override { steps.push_back("session"); }
  void note_loyalty_chatter(const Event&) override { steps.push_back("loyalty"); }
  void offer_smart_moderation(const Event&) override { steps.push_back("smart_moderation"); }
  void welcome_chatter(const Event&, const ChatterKind& kind) override {
    steps.push_back(kind.kind == ChatterKind::Kind::First ? "welcome:first" : "welcome:returning");
  }
  void offer_smart_question(const Event&) override { steps.push_back("smart_question"); }
  boost::asio::awaitable<StreamInfoText> stream_info() override { co_return info; }
  void start_studio_task(const StudioChatRequest& request) override { studio.push_back(request); }
  boost::asio::awaitable<std::optional<std::string>> answer_builtin_command(const Event&,
                                                                            const BuiltinRequest&) override {
    steps.push_back("builtin");
    co_return builtin_reply;
  }

  [[nodiscard]] bool saw(std::string_view step) const {
    return std::find(steps.begin(), steps.end(), step) != steps.end();
  }

 private:
  std::shared_ptr<store::Db> db_;
};

// A chat message as a connector hands it over.
inline Event chat_event(std::string text, std::string user_id = "u1", RoleFlags roles = 0,
                        Platform platform = Platform::Twitch) {
  Event e;
  e.platform = platform;
  e.source_id = "m-" + text + "-" + user_id;
  kinds::ChatMessage chat;
  chat.actor.platform = platform;
  if (!user_id.empty()) chat.actor.id = user_id;
  chat.actor.login = "viewer_" + user_id;
  chat.actor.display_name = "Viewer" + user_id;
  chat.actor.roles = roles;
  chat.content.text = std::move(text);
  e.kind = std::move(chat);
  return e;
}

class ChatTest : public store::test::FreshDbTest {
 protected:
  void SetUp() override {
    FreshDbTest::SetUp();
    host = std::make_shared<TestHost>(db_);
    runtime.start();
  }
  void TearDown() override {
    runtime.stop();
    runtime.join();
  }

  template <class T>
  T run(boost::asio::awaitable<T> task) {
    return rt::block_on(runtime.executor(), std::move(task));
  }

  // Waits for the detached platform calls; false when they didn't come in time.
  static bool await_calls(RecordingConnector& c, std::size_t n) {
    return c.wait_for_calls(n, std::chrono::seconds(10));
  }

  rt::Runtime runtime{rt::RuntimeOptions{.workers = 2}};
  std::shared_ptr<TestHost> host;
};

}  // namespace qv::engine::test
