#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <boost/beast/core/flat_buffer.hpp>
#include <gtest/gtest.h>

#include "qv/server/live/obs_handshake.hpp"
#include "ws_test_support.hpp"

namespace qv::server {
namespace {

using namespace testing;  // NOLINT
using Headers = std::vector<std::pair<std::string, std::string>>;

// What the OBS-protocol server saw of each connection.
struct Outcomes {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::optional<ObsHandshakeFailure>> results;  // none: a session started
  std::vector<std::size_t> read_limits;

  // The first n results; the server records one only after it answered the client.
  std::vector<std::optional<ObsHandshakeFailure>> wait_results(std::size_t n) {
    std::unique_lock lock(mutex);
    changed.wait_for(lock, std::chrono::seconds(10), [&] { return results.size() >= n; });
    return results;
  }
};

asio::awaitable<void> obs_connection(std::shared_ptr<Outcomes> outcomes, tcp::socket socket) {
  auto configure = [](ObsWsStream& ws) { ws.read_message_max(1234); };
  auto ws = co_await obs_server_handshake(std::move(socket), configure);
  {
    std::lock_guard lock(outcomes->mutex);
    outcomes->results.push_back(ws ? std::nullopt : std::optional<ObsHandshakeFailure>(ws.error()));
    if (ws) outcomes->read_limits.push_back(ws->read_message_max());
  }
  outcomes->changed.notify_all();
  if (!ws) co_return;
  // The session's first message, then wait for the client to go.
  boost::system::error_code ec;
  ws->text(true);
  co_await ws->async_write(asio::buffer(std::string_view("Hello")), asio::redirect_error(asio::use_awaitable, ec));
  beast::flat_buffer buffer;
  co_await ws->async_read(buffer, asio::redirect_error(asio::use_awaitable, ec));
}

class ObsHandshake : public ::testing::Test {
 protected:
  std::shared_ptr<Outcomes> outcomes = std::make_shared<Outcomes>();
  LoopbackServer server{RawHandler([o = outcomes](tcp::socket s) { return obs_connection(o, std::move(s)); })};
};

TEST_F(ObsHandshake, AcceptsOursOrNoSubprotocol) {
  struct Case {
    const char* name;
    Headers offered;
    std::string answered;  // the 101's sec-websocket-protocol, "" when absent
  };
  const Case cases[] = {
      {"nothing offered", {}, ""},
      {"ours", {{"Sec-WebSocket-Protocol", "obswebsocket.json"}}, "obswebsocket.json"},
      {"ours after another", {{"Sec-WebSocket-Protocol", "chat, obswebsocket.json"}}, "obswebsocket.json"},
      {"two headers",
       {{"Sec-WebSocket-Protocol", "chat"}, {"Sec-WebSocket-Protocol", "obswebsocket.json"}},
       "obswebsocket.json"},
      {"spaces around", {{"Sec-WebSocket-Protocol", "  obswebsocket.json  "}}, "obswebsocket.json"},
      {"only a non-ASCII value", {{"Sec-WebSocket-Protocol", "caf\xc3\xa9"}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    asio::io_context io;
    WsClient client(io);
    auto response = client.open(server.port(), "/any/path", c.offered);
    ASSERT_EQ(response.result_int(), 101);
    EXPECT_EQ(std::string(response[http::field::sec_websocket_protocol]), c.answered);
    EXPECT_EQ(response.count(http::field::sec_websocket_protocol), c.answered.empty() ? 0u : 1u);
    EXPECT_EQ(client.text(), "Hello");
  }
  (void)outcomes->wait_results(std::size(cases));
  std::lock_guard lock(outcomes->mutex);
  EXPECT_EQ(outcomes->read_limits, std::vector<std::size_t>(std::size(cases), 1234));
}

TEST_F(ObsHandshake, RefusesOtherSubprotocolsWithTheBareAnswer) {
  const std::string opening =
      "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
      "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n";
  for (const char* offered : {"chat", "OBSWEBSOCKET.JSON", ""}) {
    SCOPED_TRACE(offered);
    const std::string answer =
        raw_exchange(server.port(), opening + "Sec-WebSocket-Protocol: " + offered + "\r\n\r\n");
    EXPECT_EQ(answer, "HTTP/1.1 400 Bad Request\r\n\r\nOnly the obswebsocket.json subprotocol is spoken here.");
  }
  EXPECT_EQ(outcomes->wait_results(3),
            std::vector<std::optional<ObsHandshakeFailure>>(3, ObsHandshakeFailure::wrong_subprotocol));
}

TEST_F(ObsHandshake, ABadOpeningFailsWithTheLayersOwnAnswer) {
  const std::string answer = raw_exchange(
      server.port(), "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nSec-WebSocket-Protocol: obswebsocket.json\r\n\r\n");
  EXPECT_TRUE(answer.starts_with("HTTP/1.1 4")) << answer;
  EXPECT_EQ(outcomes->wait_results(1),
            std::vector<std::optional<ObsHandshakeFailure>>{ObsHandshakeFailure::not_websocket});
}

}  // namespace
}  // namespace qv::server
