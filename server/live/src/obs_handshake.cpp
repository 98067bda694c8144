#include "qv/server/live/obs_handshake.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>

#include "qv/server/live/obs_subprotocol.hpp"
#include "ws_link.hpp"

namespace qv::server {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;

asio::awaitable<Result<ObsWsStream, ObsHandshakeFailure>> obs_server_handshake(
    asio::ip::tcp::socket socket, std::function<void(ObsWsStream&)> configure) {
  beast::error_code ec;
  beast::flat_buffer buffer;
  detail::UpgradeRequest request;
  co_await http::async_read(socket, buffer, request, asio::redirect_error(asio::use_awaitable, ec));
  if (ec) co_return fail(ObsHandshakeFailure::broken);
  if (!detail::is_websocket_opening(request)) {
    co_await detail::refuse_bad_opening(std::move(socket), std::move(request));
    co_return fail(ObsHandshakeFailure::not_websocket);
  }

  std::vector<std::string_view> offered;
  const auto [first, last] = request.equal_range(http::field::sec_websocket_protocol);
  for (auto it = first; it != last; ++it) offered.emplace_back(it->value().data(), it->value().size());
  const ObsSubprotocolCheck check = check_obs_subprotocol(offered);
  if (!check.accepted) {
    // The refusal carries no header at all, just the text.
    const std::string answer = "HTTP/1.1 400 Bad Request\r\n\r\n" + std::string(obs_subprotocol_refusal);
    co_await asio::async_write(socket, asio::buffer(answer), asio::redirect_error(asio::use_awaitable, ec));
    socket.shutdown(asio::ip::tcp::socket::shutdown_send, ec);
    socket.close(ec);
    co_return fail(ObsHandshakeFailure::wrong_subprotocol);
  }

  ObsWsStream ws(beast::tcp_stream(std::move(socket)));
  if (configure) configure(ws);
  if (check.protocol) {
    ws.set_option(websocket::stream_base::decorator(
        [protocol = *check.protocol](websocket::response_type& response) {
          response.set(http::field::sec_websocket_protocol, protocol);
        }));
  }
  co_await ws.async_accept(request, asio::redirect_error(asio::use_awaitable, ec));
  if (ec) co_return fail(ObsHandshakeFailure::broken);
  co_return std::move(ws);
}

}  // namespace qv::server
