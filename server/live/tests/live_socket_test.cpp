#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_future.hpp>
#include <gtest/gtest.h>

#include "fake_hosts.hpp"
#include "qv/engine/frames/frame_builders.hpp"
#include "qv/json/parse.hpp"
#include "qv/server/live/live_socket.hpp"
#include "qv/time/wall.hpp"
#include "ws_test_support.hpp"

namespace qv::server {
namespace {

using namespace testing;  // NOLINT
using Headers = std::vector<std::pair<std::string, std::string>>;

const std::string kKey = "qv_key_" + std::string(64, 'a');
const std::string kSettingsKey = "qv_key_" + std::string(64, 'b');
constexpr std::uint64_t S = kSeqStart;

std::string hello(std::uint64_t seq) {
  return R"({"data":{"seq":)" + std::to_string(seq) + R"(},"type":"hello","v":1})";
}
const std::string kStatus = R"({"data":{"live":false},"type":"status","v":1})";
const std::string kQueue = *engine::frame_queue(engine::AlertQueueView{});
std::string resync(std::uint64_t missed) { return *engine::frame_resync(missed); }
std::string numbered(std::uint64_t seq) {
  return *engine::frame(seq, "event", json::Value(json::Object{{"n", json::Value(seq)}}));
}

class LiveSocket : public ::testing::Test {
 protected:
  LiveSocket() {
    LiveKey key{"k1", "tool", {"read_only"}, std::nullopt};
    gate->keys[kKey] = key;
    gate->keys[kSettingsKey] = LiveKey{"k2", "settings tool", {"settings"}, std::nullopt};
  }

  // A buffered frame numbered like the engine numbers them.
  void buffer_frame() {
    const std::uint64_t seq = host->hub.next_frame_seq();
    host->hub.publish_buffered(seq, engine::make_frame_text(numbered(seq)));
  }
  void publish(const std::string& text) { host->hub.publish_text(engine::make_frame_text(text)); }

  std::unique_ptr<WsClient> connect(const std::string& target, const Headers& headers = {}) {
    auto client = std::make_unique<WsClient>(client_io);
    auto response = client->open(server.port(), target, headers);
    EXPECT_EQ(response.result_int(), 101) << target << " " << response.body();
    return client;
  }
  http::response<http::string_body> refused(const std::string& target, const Headers& headers = {}) {
    WsClient client(client_io);
    return client.open(server.port(), target, headers);
  }
  // The start frames up to the queue frame.
  std::vector<std::string> start(WsClient& client, std::size_t n = 3) {
    std::vector<std::string> got;
    for (std::size_t i = 0; i < n; ++i) got.push_back(client.text());
    return got;
  }

  std::shared_ptr<FakeGate> gate = std::make_shared<FakeGate>();
  std::shared_ptr<FakeLiveHost> host = std::make_shared<FakeLiveHost>();
  asio::io_context client_io;
  LoopbackServer server{[gate = gate, host = host](tcp::socket s, Request r) {
    return open_live_socket(std::move(s), std::move(r), std::nullopt, gate, host);
  }};
};

TEST_F(LiveSocket, StartsWithHelloStatusQueueThenFollowsFrames) {
  buffer_frame();
  buffer_frame();
  auto client = connect("/api/v1/live?session=good-session");
  EXPECT_EQ(start(*client), (std::vector<std::string>{hello(S + 2), kStatus, kQueue}));
  buffer_frame();
  publish("plain");
  buffer_frame();
  EXPECT_EQ(client->text(), numbered(S + 3));
  EXPECT_EQ(client->text(), "plain");
  EXPECT_EQ(client->text(), numbered(S + 4));
}

TEST_F(LiveSocket, AutoConfigFollowsTheQueueWhileNotIdle) {
  host->auto_config = json::Value(json::Object{{"state", json::Value("running")}});
  auto client = connect("/api/v1/live?session=good-session");
  EXPECT_EQ(start(*client, 4).back(), R"({"data":{"state":"running"},"type":"auto_config","v":1})");
}

TEST_F(LiveSocket, SinceReplaysWhatTheClientMissed) {
  struct Case {
    const char* query;
    int buffered;
    std::uint64_t hello;
    bool resync;
    std::uint64_t first_replayed;
    std::size_t replayed;
  };
  const Case cases[] = {
      {"&since=5000003", 3, S + 3, false, 0, 0},
      {"&since=5000010", 3, S + 10, true, 0, 0},
      {"&since=5000001", 3, S + 1, false, S + 2, 2},
      {"&since=%2B5000001", 3, S + 3, false, 0, 0},  // a percent-encoded '+' is no number
      {"&since=+5000001", 3, S + 1, false, S + 2, 2},
      {"&since=5000001", 505, S + 1, true, S + 6, 500},
      {"&since=-1", 3, S + 3, false, 0, 0},
      {"&since=18446744073709551616", 3, S + 3, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    host = std::make_shared<FakeLiveHost>();
    LoopbackServer srv{[gate = gate, host = host](tcp::socket s, Request r) {
      return open_live_socket(std::move(s), std::move(r), std::nullopt, gate, host);
    }};
    for (int i = 0; i < c.buffered; ++i) buffer_frame();
    WsClient client(client_io);
    ASSERT_EQ(client.open(srv.port(), std::string("/api/v1/live?session=good-session") + c.query).result_int(), 101);
    EXPECT_EQ(client.text(), hello(c.hello));
    EXPECT_EQ(client.text(), kStatus);
    EXPECT_EQ(client.text(), kQueue);
    if (c.resync) {
      EXPECT_EQ(client.text(), resync(0));
    }
    for (std::size_t i = 0; i < c.replayed; ++i) ASSERT_EQ(client.text(), numbered(c.first_replayed + i));
    publish("marker");
    EXPECT_EQ(client.text(), "marker");
  }
}

TEST_F(LiveSocket, ALaggingClientIsToldHowManyFramesItLost) {
  host->hold_start = true;
  auto entered = host->entered.get_future();
  auto client = connect("/api/v1/live?session=good-session");
  ASSERT_EQ(entered.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  for (int i = 0; i < 1030; ++i) publish("f" + std::to_string(i));
  host->release.notify_one();
  EXPECT_EQ(start(*client), (std::vector<std::string>{hello(S), kStatus, kQueue}));
  EXPECT_EQ(client->text(), resync(6));
  for (int i = 6; i < 1030; ++i) ASSERT_EQ(client->text(), "f" + std::to_string(i));
}

TEST_F(LiveSocket, RevokingTheSocketsKeyClosesIt) {
  auto client = connect("/api/v1/live", {{"Authorization", "Bearer " + kKey}});
  start(*client);
  gate->revocations.send(std::string("someone-else"));
  publish("still open");
  EXPECT_EQ(client->text(), "still open");
  gate->revocations.send(std::string("k1"));
  const Received r = client->read();
  EXPECT_FALSE(r.text);
  ASSERT_TRUE(r.close);
  EXPECT_EQ(r.close->code, 4401);
  EXPECT_EQ(std::string(r.close->reason.data(), r.close->reason.size()), "key revoked");
}

TEST_F(LiveSocket, SessionSocketsIgnoreRevocations) {
  auto client = connect("/api/v1/live?session=good-session");
  start(*client);
  gate->revocations.send(std::string("k1"));
  publish("still open");
  EXPECT_EQ(client->text(), "still open");
}

TEST_F(LiveSocket, AnExpiredKeyClosesEvenWhileFramesFlow) {
  gate->keys[kKey].expires_at = now_ms() + 300;
  auto client = connect("/api/v1/live?key=" + kKey);
  start(*client);
  std::optional<websocket::close_reason> close;
  for (int i = 0; i < 10000 && !close; ++i) {
    publish("tick");
    const Received r = client->read();
    if (!r.text) close = r.close;
    ASSERT_TRUE(r.text || r.close);
  }
  ASSERT_TRUE(close);
  EXPECT_EQ(close->code, 4401);
  EXPECT_EQ(std::string(close->reason.data(), close->reason.size()), "key expired");
}

TEST_F(LiveSocket, ScopedKeysSeeOnlyWhatTheirScopesAllow) {
  auto client = connect("/api/v1/live?key=" + kKey);
  start(*client);
  publish("a secret frame");
  publish("an open frame");
  EXPECT_EQ(client->text(), "an open frame");
}

TEST_F(LiveSocket, ClientMessagesAreDroppedButOversizedOnesEndTheSession) {
  auto client = connect("/api/v1/live?session=good-session");
  start(*client);
  ASSERT_TRUE(client->send("hi"));
  ASSERT_TRUE(client->send(std::string(16384, 'x')));
  publish("after small");
  EXPECT_EQ(client->text(), "after small");
  ASSERT_TRUE(client->send(std::string(16385, 'x')));
  EXPECT_FALSE(client->read().text);
}

TEST_F(LiveSocket, RefusalsAreErrorAnswers) {
  auto no_token = refused("/api/v1/live");
  EXPECT_EQ(no_token.result_int(), 401);
  EXPECT_EQ(no_token.body(), R"({"error":{"code":"unauthorized","hint":"Reload the page.","message":"Sign in again."}})");

  gate->limited = 7;
  auto limited = refused("/api/v1/live", {{"Authorization", "Bearer " + kKey}});
  EXPECT_EQ(limited.result_int(), 429);
  EXPECT_EQ(limited["retry-after"], "7");
  EXPECT_EQ(limited.body(), R"({"error":{"code":"rate_limited","hint":null,"message":"Too many tries. Wait a moment."}})");
}

TEST_F(LiveSocket, ABadOpeningIsRefusedBeforeAnyTokenIsLookedAt) {
  const std::string answer = raw_exchange(
      server.port(), "GET /api/v1/live?session=good-session HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 4")) << answer;
  EXPECT_EQ(gate->admissions.load(), 0);
}

// The admission's rows, without sockets.
using Admitted = Result<LiveAdmission, ApiError>;

asio::awaitable<void> admit_into(FakeGate* gate, LiveRequest request, std::optional<Admitted>* out) {
  out->emplace(co_await admit_live_socket(*gate, std::move(request)));
}

Admitted admit(FakeGate& gate, LiveRequest request) {
  asio::io_context io;
  std::optional<Admitted> out;
  asio::co_spawn(io, admit_into(&gate, std::move(request), &out), asio::detached);
  io.run();
  return std::move(*out);
}

TEST(LiveAdmission, DecidesWhoMayOpenTheSocket) {
  struct Case {
    const char* name;
    std::optional<std::string> authorization;
    std::optional<std::string> query;
    bool origin;
    bool peer_allowed;
    std::optional<std::uint64_t> limited;
    bool audit_gate;
    // Expected: a principal's key id ("" for a session) or the refusal.
    std::optional<std::string> key_id;
    std::uint16_t status;
    std::string message;
    std::vector<FakeGate::Use> uses;
  };
  const std::string bearer = "Bearer " + kKey;
  const Case cases[] = {
      {"session", std::nullopt, "session=good-session", false, true, {}, true, "", 0, "", {}},
      {"no token", std::nullopt, std::nullopt, false, true, {}, true, {}, 401, "Sign in again.", {}},
      {"bad session", std::nullopt, "session=nope", false, true, {}, true, {}, 401, "Sign in again.", {}},
      {"empty key wins", std::nullopt, "key=&session=good-session", false, true, {}, true, {}, 401, "Sign in again.", {}},
      {"lower-case bearer", "bearer good-session", "session=good-session", false, true, {}, true, "", 0, "", {}},
      {"key", bearer, std::nullopt, false, true, {}, true, "k1", 0, "", {{"k1", 101}}},
      {"key with origin", bearer, std::nullopt, true, true, {}, true, {}, 403,
       "API keys only work from this computer, and not from a web page.", {}},
      {"key from far peer", bearer, std::nullopt, false, false, {}, true, {}, 403,
       "API keys only work from this computer, and not from a web page.", {}},
      {"unknown key", "Bearer qv_key_" + std::string(64, 'c'), std::nullopt, false, true, {}, true, {}, 401,
       "Invalid, revoked, or expired API key.", {}},
      {"limited", bearer, std::nullopt, false, true, 3, true, {}, 429, "Too many tries. Wait a moment.", {{"k1", 429}}},
      {"limited, audited lately", bearer, std::nullopt, false, true, 3, false, {}, 429,
       "Too many tries. Wait a moment.", {}},
      {"settings-only key", std::nullopt, "key=" + kSettingsKey, false, true, {}, true, {}, 403,
       "This API key doesn't have permission for GET /live.", {{"k2", 403}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeGate gate;
    gate.keys[kKey] = LiveKey{"k1", "tool", {"read_only"}, 99};
    gate.keys[kSettingsKey] = LiveKey{"k2", "s", {"settings"}, std::nullopt};
    gate.peer_allowed = c.peer_allowed;
    gate.limited = c.limited;
    gate.audit_gate = c.audit_gate;
    LiveRequest request{c.authorization, c.origin, c.query, std::nullopt};
    auto admitted = admit(gate, request);
    EXPECT_EQ(gate.admissions.load(), 1);
    EXPECT_EQ(gate.uses(), c.uses);
    if (c.key_id) {
      ASSERT_TRUE(admitted) << admitted.error().message;
      const auto* key = std::get_if<LivePrincipal::ApiKey>(&admitted->principal.who);
      EXPECT_EQ(key ? key->id : "", *c.key_id);
      if (key) {
        EXPECT_EQ(key->expires_at, 99);
      }
      continue;
    }
    ASSERT_FALSE(admitted);
    EXPECT_EQ(admitted.error().status, c.status);
    EXPECT_EQ(admitted.error().message, c.message);
    if (c.status == 429) {
      EXPECT_EQ(admitted.error().retry_after, 3u);
    }
  }
}

}  // namespace
}  // namespace qv::server
