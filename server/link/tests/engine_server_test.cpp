// The local server started over a real engine, checked with real clients: HTTP over a
// socket for the layers, and the npm `ws` client for the live and overlay sockets.
#include "qv/server/link/engine_server.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_future.hpp>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine_test_support.hpp"
#include "link_test_support.hpp"
#include "qv/engine/frames/frame_builders.hpp"
#include "qv/engine/state/api_key.hpp"
#include "qv/http/serve.hpp"
#include "qv/rt/async_semaphore.hpp"
#include "qv/server/link/engine_overlay_host.hpp"
#include "qv/server/link/key_revocations.hpp"
#include "qv/store/accounts/api_keys.hpp"
#include "qv/store/alerts/alert_queue_state.hpp"
#include "qv/store/media/overlay_writes.hpp"
#include "qv/time/wall.hpp"

namespace qv::server {
namespace {

namespace asio = boost::asio;
using testing::frame_type;
using testing::Headers;
using testing::HttpClient;
using testing::NodeWsClient;

asio::awaitable<http::Response> answer_ok() { co_return http::Response::json(200, "{}"); }

std::string key_text(char fill) { return "qv_key_" + std::string(64, fill); }

const json::Value* member(const json::Value& v, std::string_view key) { return v.find(key); }

std::uint64_t seq_of(const std::string& frame) {
  auto v = json::parse(frame);
  if (!v) return 0;
  const json::Value* seq = v->find("seq");
  return seq != nullptr && seq->as_u64() != nullptr ? *seq->as_u64() : 0;
}

// The client's close record, skipping what comes before it; none when the client ended
// or timed out without one.
std::optional<json::Value> close_of(NodeWsClient& client) {
  for (;;) {
    auto record = client.next();
    if (!record) return std::nullopt;
    if (member(*record, "close") != nullptr) return record;
  }
}

class LinkServerTest : public engine::test::EngineTest {
 protected:
  void start(EngineServerParts parts = {}) {
    engine_ = make_engine();
    // A route the key scopes know: GET /queue is open to read_only, not to chat.
    parts.api.main.push_back(get_routes({{"/queue", [hits = hits_](http::Request) {
                                            ++*hits;
                                            return answer_ok();
                                          }}}));
    http::OriginPolicy policy;
    policy.port = 0;  // the OS picks, so tests never collide
    auto permits = std::make_shared<rt::AsyncSemaphore>(http::kClosePermits);
    auto server = run(start_engine_server(*engine_, policy, std::move(parts), permits));
    ASSERT_TRUE(server) << server.error().text;
    server_ = std::move(*server);
  }

  void add_key(char fill, std::string id, std::vector<bot::ApiScope> scopes, bool revoked = false) {
    const std::string hash = engine::hash_api_key(key_text(fill));
    const std::string name = "tool " + id;
    const std::string prefix = "qv_key_" + std::string(4, fill);
    store::NewApiKey key{id, name, prefix, hash, std::move(scopes), std::nullopt};
    ASSERT_TRUE(store::create_api_key(*engine_->db(), key));
    if (revoked) {
      ASSERT_TRUE(store::revoke_api_key(*engine_->db(), id));
    }
  }

  [[nodiscard]] std::uint16_t port() const { return server_.started.port; }
  [[nodiscard]] std::string token() const { return server_.sessions->desktop_token(); }
  [[nodiscard]] std::string ws_url(const std::string& target) const {
    return "ws://127.0.0.1:" + std::to_string(port()) + target;
  }

  // Publishes a numbered frame through the engine's replay ring.
  std::uint64_t publish_event(int n) {
    const std::uint64_t seq = engine_->next_seq();
    engine_->publish_buffered(seq, engine::frame(seq, "event", json::Value(json::Object{{"n", json::Value(n)}})));
    return seq;
  }

  std::optional<engine::Engine> engine_;
  RunningServer server_;
  std::shared_ptr<std::atomic<int>> hits_ = std::make_shared<std::atomic<int>>(0);
};

TEST_F(LinkServerTest, StartsOnLoopbackAndGivesTheEngineItsAddress) {
  start();
  EXPECT_NE(port(), 0);
  EXPECT_EQ(server_.started.address, "127.0.0.1:" + std::to_string(port()));
  EXPECT_EQ(engine_->base_url(), "http://127.0.0.1:" + std::to_string(port()));
  EXPECT_EQ(token().size(), 64u);
  EXPECT_EQ(token().find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST_F(LinkServerTest, LayersDecideBeforeTheHandler) {
  start();
  add_key('a', "ro", {bot::ApiScope::ReadOnly});
  add_key('b', "chat", {bot::ApiScope::Chat});
  add_key('c', "gone", {bot::ApiScope::ReadOnly}, /*revoked=*/true);
  const std::string host = "127.0.0.1:" + std::to_string(port());

  enum class Auth { None, Session, WrongSession, QuerySession, ReadKey, ChatKey, RevokedKey };
  struct Case {
    const char* name;
    Auth auth;
    std::string host;    // empty: the server's own
    std::string origin;  // empty: none
    std::string path = "/api/v1/queue";
    unsigned status;
    bool reaches_handler;
  };
  const Case cases[] = {
      {"no credentials", Auth::None, "", "", "/api/v1/queue", 401, false},
      {"wrong session token", Auth::WrongSession, "", "", "/api/v1/queue", 401, false},
      {"desktop session", Auth::Session, "", "", "/api/v1/queue", 200, true},
      {"session in the query", Auth::QuerySession, "", "", "/api/v1/queue", 200, true},
      {"own page origin", Auth::Session, "", "http://127.0.0.1:" + std::to_string(port()), "/api/v1/queue", 200, true},
      {"key with the scope", Auth::ReadKey, "", "", "/api/v1/queue", 200, true},
      {"key without the scope", Auth::ChatKey, "", "", "/api/v1/queue", 403, false},
      {"revoked key", Auth::RevokedKey, "", "", "/api/v1/queue", 401, false},
      {"foreign Host", Auth::Session, "evil.example:" + std::to_string(port()), "", "/api/v1/queue", 403, false},
      {"localhost on another port", Auth::Session, "localhost:1", "", "/api/v1/queue", 403, false},
      {"foreign Origin", Auth::Session, "", "http://evil.example", "/api/v1/queue", 403, false},
      {"unknown API path", Auth::Session, "", "", "/api/v1/nothing-here", 404, false},
  };
  HttpClient client(port());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Headers headers;
    std::string target = c.path;
    switch (c.auth) {
      case Auth::None:
        break;
      case Auth::Session:
        headers.emplace_back("Authorization", "Bearer " + token());
        break;
      case Auth::WrongSession:
        headers.emplace_back("Authorization", "Bearer " + std::string(64, '0'));
        break;
      case Auth::QuerySession:
        target += "?session=" + token();
        break;
      case Auth::ReadKey:
        headers.emplace_back("Authorization", "Bearer " + key_text('a'));
        break;
      case Auth::ChatKey:
        headers.emplace_back("Authorization", "Bearer " + key_text('b'));
        break;
      case Auth::RevokedKey:
        headers.emplace_back("Authorization", "Bearer " + key_text('c'));
        break;
    }
    if (!c.host.empty()) headers.emplace_back("Host", c.host);
    if (!c.origin.empty()) headers.emplace_back("Origin", c.origin);
    const int before = *hits_;
    const auto answer = client.call("GET", target, headers);
    EXPECT_EQ(answer.status, c.status) << answer.body;
    EXPECT_EQ(*hits_ - before, c.reaches_handler ? 1 : 0);
    if (c.status >= 400 && c.status != 404) {
      EXPECT_NE(answer.body.find("\"error\""), std::string::npos);
    }
  }
}

TEST_F(LinkServerTest, AKeyOverItsLimitGets429WithRetryAfter) {
  start();
  add_key('a', "ro", {bot::ApiScope::ReadOnly});
  HttpClient client(port());
  const Headers headers{{"Authorization", "Bearer " + key_text('a')}};
  for (int i = 1; i <= 120; ++i) {
    const auto answer = client.call("GET", "/api/v1/queue", headers);
    ASSERT_EQ(answer.status, 200u) << "request " << i;
    ASSERT_EQ(answer.rate_remaining, std::to_string(120 - i));
  }
  const auto limited = client.call("GET", "/api/v1/queue", headers);
  EXPECT_EQ(limited.status, 429u);
  ASSERT_FALSE(limited.retry_after.empty());
  const int retry = std::stoi(limited.retry_after);
  EXPECT_GE(retry, 1);
  EXPECT_LE(retry, 60);
  EXPECT_EQ(*hits_, 120);
  // The session is counted apart from the key.
  EXPECT_EQ(client.call("GET", "/api/v1/queue", {{"Authorization", "Bearer " + token()}}).status, 200u);
}

TEST_F(LinkServerTest, LiveSocketReplaysFromSinceThenFollowsInSequence) {
  EngineServerParts parts;
  parts.live.status_json = [] { return json::Value(json::Object{{"live", json::Value(false)}}); };
  start(std::move(parts));
  const std::uint64_t first = publish_event(1);
  const std::uint64_t second = publish_event(2);
  const std::uint64_t third = publish_event(3);

  NodeWsClient client(ws_url("/api/v1/live?session=" + token() + "&since=" + std::to_string(first)), 7);
  ASSERT_TRUE(client.started());
  auto opened = client.next();
  ASSERT_TRUE(opened && member(*opened, "open")) << "the socket didn't open";

  const auto hello = client.next_message();
  ASSERT_TRUE(hello);
  EXPECT_EQ(*hello, R"({"data":{"seq":)" + std::to_string(first) + R"(},"type":"hello","v":1})");
  const auto status = client.next_message();
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, R"({"data":{"live":false},"type":"status","v":1})");
  const auto queue = client.next_message();
  ASSERT_TRUE(queue);
  EXPECT_EQ(frame_type(*queue), "queue");
  // What the client missed, oldest first, with nothing to resync.
  for (const std::uint64_t seq : {second, third}) {
    const auto replayed = client.next_message();
    ASSERT_TRUE(replayed);
    EXPECT_EQ(seq_of(*replayed), seq) << *replayed;
  }
  // Then what is published from now on, in order.
  const std::uint64_t fourth = publish_event(4);
  const std::uint64_t fifth = publish_event(5);
  for (const std::uint64_t seq : {fourth, fifth}) {
    const auto live = client.next_message();
    ASSERT_TRUE(live);
    EXPECT_EQ(seq_of(*live), seq) << *live;
    EXPECT_EQ(frame_type(*live), "event");
  }
  // The session ends with the client, before the engine goes.
  EXPECT_TRUE(close_of(client));
}

TEST_F(LinkServerTest, LiveSocketRefusesABadSessionAndClosesOnKeyRevocation) {
  start();
  add_key('a', "ro", {bot::ApiScope::ReadOnly});
  {
    NodeWsClient refused(ws_url("/api/v1/live?session=" + std::string(64, '0')), 1);
    ASSERT_TRUE(refused.started());
    auto record = refused.next();
    ASSERT_TRUE(record);
    const json::Value* status = member(*record, "status");
    ASSERT_NE(status, nullptr) << "the socket opened without a valid session";
    EXPECT_EQ(*status->as_u64(), 401u);
  }
  NodeWsClient client(ws_url("/api/v1/live"), 100, {{"Authorization", "Bearer " + key_text('a')}});
  ASSERT_TRUE(client.started());
  auto opened = client.next();
  ASSERT_TRUE(opened && member(*opened, "open"));
  const auto hello = client.next_message();
  ASSERT_TRUE(hello);
  EXPECT_EQ(frame_type(*hello), "hello");
  // The start frames are out once the queue frame came; the session listens by then.
  for (;;) {
    const auto frame = client.next_message();
    ASSERT_TRUE(frame);
    if (frame_type(*frame) == "queue") break;
  }
  send_key_revocation("ro");
  const auto closed = close_of(client);
  ASSERT_TRUE(closed) << "no close after the revocation";
  EXPECT_EQ(*member(*closed, "close")->as_u64(), 4401u);
  EXPECT_EQ(*member(*closed, "reason")->as_string(), "key revoked");
}

TEST_F(LinkServerTest, OverlaySocketStartsWithItsSnapshot) {
  EngineServerParts parts;
  parts.overlay.build_overlay_snapshot =
      [](designs::Overlay overlay) -> asio::awaitable<Result<json::Value, EngineError>> {
    co_return json::Value(json::Object{{"overlay", json::Value(json::Object{{"id", json::Value(overlay.id)}})},
                                       {"state", json::Value(json::Object{{"goals", json::Value(json::Array{})}})}});
  };
  start(std::move(parts));
  designs::Overlay draft;
  draft.name = "Main";
  draft.width = 1920;
  draft.height = 1080;
  auto overlay = store::create_overlay(*engine_->db(), draft);
  ASSERT_TRUE(overlay) << overlay.error().text();
  const std::uint64_t seq = publish_event(1);

  NodeWsClient client(ws_url("/o/" + overlay->token + "/ws"), 1);
  ASSERT_TRUE(client.started());
  auto opened = client.next();
  ASSERT_TRUE(opened && member(*opened, "open"));
  const auto snapshot = client.next_message();
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(*snapshot, R"({"data":{"overlay":{"id":")" + overlay->id + R"("},"state":{"goals":[]}},"seq":)" +
                           std::to_string(seq) + R"(,"type":"snapshot","v":1})");
  EXPECT_TRUE(close_of(client));
}

asio::awaitable<std::optional<std::string>> next_text(engine::FrameHub::TextReceiver& rx) {
  auto received = co_await rx.recv();
  if (!received) co_return std::nullopt;
  co_return std::string(**received);
}

TEST_F(LinkServerTest, APageAcknowledgementMovesTheEnginesQueueAndSavesIt) {
  EngineServerParts parts;
  parts.overlay.build_overlay_snapshot = [](designs::Overlay) -> asio::awaitable<Result<json::Value, EngineError>> {
    co_return json::Value(
        json::Object{{"overlay", json::Value(json::Object{})}, {"state", json::Value(json::Object{})}});
  };
  start(std::move(parts));
  designs::Overlay draft;
  draft.name = "Alerts";
  draft.width = 1920;
  draft.height = 1080;
  auto overlay = store::create_overlay(*engine_->db(), draft);
  ASSERT_TRUE(overlay) << overlay.error().text();
  const std::int64_t now = now_ms();
  alerts::Playing playing;
  playing.alert.alert_id = "alert-1";
  playing.alert.duration_ms = 4000;
  playing.started_at = now;
  playing.deadline = now + 600'000;
  // Nothing else holds the queue yet.
  engine_->state().alert_queue.unguarded().playing = playing;
  auto live = engine_->subscribe_text();

  NodeWsClient client(ws_url("/o/" + overlay->token + "/ws"), 1, {},
                      {R"({"type":"ack","data":{"alert_id":"alert-1","phase":"started"}})"});
  ASSERT_TRUE(client.started());
  auto queue_frame = asio::co_spawn(runtime_.executor(), next_text(live), asio::use_future);
  ASSERT_EQ(queue_frame.wait_for(std::chrono::seconds(15)), std::future_status::ready) << "no queue frame";
  const auto text = queue_frame.get();
  ASSERT_TRUE(text);
  EXPECT_EQ(frame_type(*text), "queue");
  EXPECT_TRUE(close_of(client));

  const auto saved = store::load_alert_queue(*engine_->db());
  ASSERT_TRUE(saved && *saved) << "the acknowledged queue wasn't saved";
  ASSERT_TRUE((*saved)->playing);
  EXPECT_TRUE((*saved)->playing->acknowledged);
  EXPECT_GE((*saved)->playing->deadline, now + 4000);
  EXPECT_LT((*saved)->playing->deadline, now + 600'000);
}

TEST_F(LinkServerTest, OverlaySocketOfAnUnknownTokenClosesWith4404) {
  start();
  NodeWsClient client(ws_url("/o/" + std::string(32, 'f') + "/ws"), 1);
  ASSERT_TRUE(client.started());
  const auto closed = close_of(client);
  ASSERT_TRUE(closed) << "no close for an unknown token";
  EXPECT_EQ(*member(*closed, "close")->as_u64(), 4404u);
  EXPECT_EQ(*member(*closed, "reason")->as_string(), "overlay not found");
}

// --- the overlay host over the engine's queue lock ------------------------------------------

asio::awaitable<void> pause_through_host(EngineOverlayHost& host) {
  auto guard = co_await host.alert_queue_lock().lock();
  host.alert_queue().paused = true;
}

asio::awaitable<void> lock_engine_queue(engine::Engine engine) {
  auto guard = co_await engine.state().alert_queue.lock();
  guard->muted = true;
}

class OverlayHostTest : public engine::test::EngineTest {};

TEST_F(OverlayHostTest, PageAcknowledgementsWaitForTheEnginesQueueLock) {
  engine::Engine engine = make_engine();
  EngineOverlayHost host(engine, {});

  auto held = run(engine.state().alert_queue.lock());
  auto caller = asio::co_spawn(runtime_.executor(), pause_through_host(host), asio::use_future);
  EXPECT_EQ(caller.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout)
      << "the page got the queue while the engine held it";
  held.unlock();
  ASSERT_EQ(caller.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  caller.get();
  EXPECT_TRUE(engine.state().alert_queue.unguarded().paused);
}

TEST_F(OverlayHostTest, TheEngineWaitsWhileAPageHoldsTheQueue) {
  engine::Engine engine = make_engine();
  EngineOverlayHost host(engine, {});

  auto gate = run(host.alert_queue_lock().lock());
  (void)host.alert_queue();
  auto engine_side = asio::co_spawn(runtime_.executor(), lock_engine_queue(engine), asio::use_future);
  EXPECT_EQ(engine_side.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout)
      << "the engine got the queue while a page held it";
  gate.unlock();
  ASSERT_EQ(engine_side.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  engine_side.get();
  // And the page lock still works after a round.
  ASSERT_EQ(asio::co_spawn(runtime_.executor(), pause_through_host(host), asio::use_future)
                .wait_for(std::chrono::seconds(10)),
            std::future_status::ready);
}

TEST(OverlayToken, OnlyThirtyTwoHexDigitsAreLookedUp) {
  struct Case {
    std::string token;
    bool looked_up;
  };
  const Case cases[] = {
      {std::string(32, 'a'), true},        {std::string(32, 'F'), true},  {std::string(31, 'a'), false},
      {std::string(33, 'a'), false},       {std::string(32, 'g'), false}, {"", false},
      {std::string(31, 'a') + "/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(is_overlay_token(c.token), c.looked_up) << c.token;
}

}  // namespace
}  // namespace qv::server
