#pragma once
// WsLink: one server-side WebSocket of the live and overlay sessions. The session task
// writes; a reader task of its own reads, so a read is never cancelled mid-message (a
// cancelled Beast read leaves the stream unusable) and the session can wait for the
// page and its other sources at once. Both tasks run on the connection's strand.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "qv/errors/api_error.hpp"
#include "qv/rt/mpsc.hpp"

namespace qv::server::detail {

using WsStream = boost::beast::websocket::stream<boost::beast::tcp_stream>;
using UpgradeRequest = boost::beast::http::request<boost::beast::http::string_body>;

// Incoming messages are capped; a longer one is a read error.
inline constexpr std::size_t kReadMessageMax = 16384;

// The standard server checks of an opening handshake (GET, HTTP/1.1, Upgrade, Connection,
// version 13, a 16-byte key).
[[nodiscard]] bool is_websocket_opening(const UpgradeRequest& request);

// The same socket, moved onto a strand of its own.
[[nodiscard]] boost::beast::tcp_stream onto_strand(boost::asio::ip::tcp::socket socket);

// Lets the WebSocket layer refuse a request that is not a valid opening, with its own
// answer, and drops the connection.
[[nodiscard]] boost::asio::awaitable<void> refuse_bad_opening(boost::asio::ip::tcp::socket socket,
                                                              UpgradeRequest request);

// Writes an ApiError answer and closes the connection.
[[nodiscard]] boost::asio::awaitable<void> answer_error(boost::asio::ip::tcp::socket socket,
                                                        const UpgradeRequest& request, const ApiError& error);

// The raw query of a request target, after the first '?'.
[[nodiscard]] std::optional<std::string> raw_query(std::string_view target);

// A page message the session looks at: text, or the end of the stream.
struct PageMessage {
  std::string text;
};

class WsLink : public std::enable_shared_from_this<WsLink> {
 public:
  explicit WsLink(boost::beast::tcp_stream stream);

  [[nodiscard]] WsStream& ws() { return ws_; }

  // Server options of our sockets: the read cap, no pings, no idle time-out, a bound
  // on the close handshake, no subprotocol.
  void configure();
  // Answers the opening request with 101.
  [[nodiscard]] boost::asio::awaitable<bool> accept(UpgradeRequest request);

  // Starts the reader: text messages come through the returned receiver when `texts`
  // is set (one at a time, the reader waits while one is unread); binary, ping and
  // pong messages are dropped. The receiver ends (nullopt) with the stream.
  [[nodiscard]] rt::MpscReceiver<PageMessage> start_reader(bool texts);

  // One text message, written before it returns. False when the send failed.
  [[nodiscard]] boost::asio::awaitable<bool> send(std::string_view text);
  // A close frame with our code; failures are ignored.
  [[nodiscard]] boost::asio::awaitable<void> close(std::uint16_t code, std::string_view reason);
  // Drops the connection; a pending read ends.
  void drop();

 private:
  WsStream ws_;
};

}  // namespace qv::server::detail
