#pragma once
// A connection handed over for a WebSocket session: the socket, the upgrade request and
// any bytes already read past it. Nothing has been written to the socket yet, so the
// session answers the handshake itself (websocket::stream::async_accept(request)).
// Include only where a WebSocket session is accepted; it pulls in Beast.
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>

namespace qv::http {

struct Upgrade {
  boost::asio::ip::tcp::socket socket;
  boost::beast::http::request<boost::beast::http::empty_body> request;
  boost::beast::flat_buffer buffer;
};

}  // namespace qv::http
