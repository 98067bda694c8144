#include "ws_link.hpp"

#include <chrono>
#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include "qv/errors/error_response.hpp"

namespace qv::server::detail {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using asio::ip::tcp;

namespace {

asio::awaitable<void> read_loop(std::shared_ptr<WsLink> self, rt::MpscSender<PageMessage> tx, bool texts) {
  beast::flat_buffer buffer;
  for (;;) {
    buffer.clear();
    beast::error_code ec;
    co_await self->ws().async_read(buffer, asio::redirect_error(asio::use_awaitable, ec));
    if (ec) co_return;
    if (!texts || !self->ws().got_text()) continue;
    PageMessage message{beast::buffers_to_string(buffer.data())};
    auto sent = co_await tx.send(std::move(message));
    if (!sent) co_return;
  }
}

}  // namespace

bool is_websocket_opening(const UpgradeRequest& request) {
  if (request.method() != http::verb::get || request.version() < 11) return false;
  if (!websocket::is_upgrade(request)) return false;
  if (request[http::field::sec_websocket_version] != "13") return false;
  const auto key = request[http::field::sec_websocket_key];
  return !key.empty() && key.size() <= 24;
}

beast::tcp_stream onto_strand(tcp::socket socket) {
  tcp::socket stranded(asio::make_strand(socket.get_executor()));
  beast::error_code ec;
  const auto endpoint = socket.local_endpoint(ec);
  const auto protocol = ec ? tcp::v4() : endpoint.protocol();
  const auto handle = socket.release(ec);
  if (!ec) stranded.assign(protocol, handle, ec);
  return beast::tcp_stream(std::move(stranded));
}

asio::awaitable<void> refuse_bad_opening(tcp::socket socket, UpgradeRequest request) {
  WsStream ws(std::move(socket));
  beast::error_code ec;
  co_await ws.async_accept(request, asio::redirect_error(asio::use_awaitable, ec));
  beast::get_lowest_layer(ws).close();
}

asio::awaitable<void> answer_error(tcp::socket socket, const UpgradeRequest& request, const ApiError& error) {
  const ErrorResponse rendered = ApiError::to_response(error);
  http::response<http::string_body> response{static_cast<http::status>(rendered.status), request.version()};
  response.set(http::field::content_type, ErrorResponse::content_type);
  if (rendered.retry_after) response.set(ErrorResponse::retry_after_header, *rendered.retry_after);
  response.keep_alive(false);
  response.body() = rendered.body;
  response.prepare_payload();
  beast::error_code ec;
  co_await http::async_write(socket, response, asio::redirect_error(asio::use_awaitable, ec));
  socket.shutdown(tcp::socket::shutdown_send, ec);
  socket.close(ec);
}

std::optional<std::string> raw_query(std::string_view target) {
  const std::size_t q = target.find('?');
  if (q == std::string_view::npos) return std::nullopt;
  return std::string(target.substr(q + 1));
}

WsLink::WsLink(beast::tcp_stream stream) : ws_(std::move(stream)) {}

void WsLink::configure() {
  ws_.read_message_max(kReadMessageMax);
  ws_.auto_fragment(false);
  websocket::stream_base::timeout timeouts{};
  // Only the closing handshake is bounded: a peer that never answers our close frame
  // must not hold the session forever.
  timeouts.handshake_timeout = std::chrono::seconds(30);
  timeouts.idle_timeout = websocket::stream_base::none();
  timeouts.keep_alive_pings = false;
  ws_.set_option(timeouts);
}

asio::awaitable<bool> WsLink::accept(UpgradeRequest request) {
  beast::error_code ec;
  co_await ws_.async_accept(request, asio::redirect_error(asio::use_awaitable, ec));
  co_return !ec;
}

rt::MpscReceiver<PageMessage> WsLink::start_reader(bool texts) {
  auto channel = rt::mpsc<PageMessage>(1);
  asio::co_spawn(ws_.get_executor(), read_loop(shared_from_this(), std::move(channel.first), texts), asio::detached);
  return std::move(channel.second);
}

asio::awaitable<bool> WsLink::send(std::string_view text) {
  ws_.text(true);
  beast::error_code ec;
  co_await ws_.async_write(asio::buffer(text.data(), text.size()), asio::redirect_error(asio::use_awaitable, ec));
  co_return !ec;
}

asio::awaitable<void> WsLink::close(std::uint16_t code, std::string_view reason) {
  beast::error_code ec;
  co_await ws_.async_close(websocket::close_reason(static_cast<websocket::close_code>(code), reason), asio::redirect_error(asio::use_awaitable, ec));
}

void WsLink::drop() { beast::get_lowest_layer(ws_).close(); }

}  // namespace qv::server::detail
