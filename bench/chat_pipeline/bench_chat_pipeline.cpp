// Chat messages per second through the whole intake and chat pipeline (stamp, duplicate
// check, event log write, viewer record, ban list, filter, votes, giveaway, commands or
// auto-replies, frames) with 30 blocked words, 50 custom commands and 20 auto-replies,
// against a real store in a temporary folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <boost/asio/awaitable.hpp>

#include "qv/connector/connector.hpp"
#include "qv/engine/chat/chat_host.hpp"
#include "qv/engine/chat/chat_state.hpp"
#include "qv/engine/chat/event_intake.hpp"
#include "qv/engine/frames/frame_hub.hpp"
#include "qv/rt/block_on.hpp"
#include "qv/rt/runtime.hpp"
#include "qv/store/db.hpp"
#include "qv/ulid.hpp"

namespace {

using namespace qv;
using namespace qv::engine;
namespace asio = boost::asio;

class NullConnector final : public Connector {
 public:
  std::string fmt() const override { return "NullConnector"; }
  Platform platform() const override { return Platform::Twitch; }
  ConnectorCapabilities capabilities() const override { return {}; }
  ConnectorResult<void> send_chat(std::string, std::optional<std::string>) override { co_return ok(); }
  ConnectorResult<void> delete_message(std::string) override { co_return ok(); }
  ConnectorResult<void> timeout_user(std::string, std::uint32_t, std::optional<std::string>) override {
    co_return ok();
  }
  ConnectorResult<void> ban_user(std::string, std::optional<std::string>) override { co_return ok(); }
  ConnectorResult<void> unban_user(std::string) override { co_return ok(); }
  ConnectorResult<void> set_chat_modes(ChatModeChange) override { co_return ok(); }
  ConnectorResult<std::vector<std::string>> update_stream_info(StreamInfo) override {
    co_return std::vector<std::string>{};
  }
  ConnectorResult<StreamTarget> stream_target() override { co_return StreamTarget{}; }

 private:
  static Result<void, ConnectorError> ok() { return {}; }
};

class BenchHost final : public ChatHost {
 public:
  explicit BenchHost(std::shared_ptr<store::Db> db) : db_(std::move(db)) {}

  std::shared_ptr<ChatState> state = std::make_shared<ChatState>();
  FrameHub hub{0};
  std::shared_ptr<ChatSettings> settings = std::make_shared<ChatSettings>();
  std::shared_ptr<Connector> twitch = std::make_shared<NullConnector>();

  std::shared_ptr<ChatState> chat_state() override { return state; }
  std::shared_ptr<store::Db> db() override { return db_; }
  FrameHub& frames() override { return hub; }
  std::shared_ptr<const ChatSettings> chat_settings() override { return settings; }
  std::shared_ptr<Connector> connector(Platform p) override { return p == Platform::Twitch ? twitch : nullptr; }
  void hide_message(Platform, std::string_view) override {}
  void remember_hidden_message(Platform, std::string_view) override {}

 private:
  std::shared_ptr<store::Db> db_;
};

struct Setup {
  std::filesystem::path dir;
  rt::Runtime runtime{rt::RuntimeOptions{.workers = 2}};
  std::shared_ptr<BenchHost> host;

  Setup() {
    dir = std::filesystem::temp_directory_path() / ("qv-bench-chat-" + new_ulid());
    auto db = store::Db::open_and_migrate(dir);
    if (!db) throw std::runtime_error(db.error().text());
    host = std::make_shared<BenchHost>(*db);
    auto& s = *host->settings;
    s.live[Platform::Twitch] = true;
    for (int i = 0; i < 30; ++i) s.filter.words.list.push_back("blockedword" + std::to_string(i));
    for (int i = 0; i < 50; ++i) {
      bot::Command c;
      c.id = "c" + std::to_string(i);
      c.name = "!cmd" + std::to_string(i);
      c.response = "Answer number " + std::to_string(i) + " for {user}";
      s.commands.push_back(c);
    }
    std::vector<bot::AutoReply> rules;
    for (int i = 0; i < 20; ++i) {
      bot::AutoReply r;
      r.id = "r" + std::to_string(i);
      r.name = "rule " + std::to_string(i);
      r.match = {bot::MatchKind::Contains, "topic" + std::to_string(i), false};
      r.reply = "About topic " + std::to_string(i) + ", {user}";
      rules.push_back(r);
    }
    host->state->set_autoreplies(rules);
    runtime.start();
  }
  ~Setup() {
    runtime.stop();
    runtime.join();
    host.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

Event chat(std::uint64_t n, const std::string& text) {
  Event e;
  e.platform = Platform::Twitch;
  e.source_id = "bench-" + std::to_string(n);
  kinds::ChatMessage m;
  m.actor.platform = Platform::Twitch;
  m.actor.id = "viewer" + std::to_string(n % 500);
  m.actor.login = "viewer" + std::to_string(n % 500);
  m.actor.display_name = "Viewer" + std::to_string(n % 500);
  m.content.text = text;
  e.kind = std::move(m);
  return e;
}

asio::awaitable<void> ingest_batch(BenchHost& host, std::uint64_t first, int count, int kind) {
  for (int i = 0; i < count; ++i) {
    const std::uint64_t n = first + static_cast<std::uint64_t>(i);
    std::string text;
    switch (kind) {
      case 0: text = "just chatting about the game, nothing special here " + std::to_string(n); break;
      case 1: text = "!cmd" + std::to_string(n % 50); break;
      default: text = (n % 4 == 0 ? "!cmd" + std::to_string(n % 50) : "talking about topic" + std::to_string(n % 20));
    }
    co_await ingest_event(host, chat(n, text));
  }
}

void BM_ChatPipeline(benchmark::State& state) {
  Setup setup;
  constexpr int kBatch = 100;
  std::uint64_t next = 0;
  const int kind = static_cast<int>(state.range(0));
  for (auto _ : state) {
    rt::block_on(setup.runtime.executor(), ingest_batch(*setup.host, next, kBatch, kind));
    next += kBatch;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(next));
}
// 0: plain chat (auto-replies checked, none matches); 1: custom commands; 2: mixed.
BENCHMARK(BM_ChatPipeline)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace


