#pragma once
// The opening handshake of the OBS-protocol server: the standard server side of RFC 6455
// plus the subprotocol check. Included only by that server. A coroutine on the async
// runtime, one per accepted connection.
#include <cstdint>
#include <functional>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "qv/result.hpp"

namespace qv::server {

using ObsWsStream = boost::beast::websocket::stream<boost::beast::tcp_stream>;

enum class ObsHandshakeFailure : std::uint8_t {
  // Not a valid opening request; the WebSocket layer answered it.
  not_websocket,
  // Subprotocols offered, none of them ours; answered 400 with the refusal text.
  wrong_subprotocol,
  // The connection broke.
  broken,
};

// Reads the opening request from `socket`, answers it and hands back the open WebSocket
// (server role) with `configure` applied, or why it failed. The path, Host and Origin
// are not looked at.
[[nodiscard]] boost::asio::awaitable<Result<ObsWsStream, ObsHandshakeFailure>> obs_server_handshake(
    boost::asio::ip::tcp::socket socket, std::function<void(ObsWsStream&)> configure);

}  // namespace qv::server
