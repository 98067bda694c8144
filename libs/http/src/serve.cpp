#include "qv/http/serve.hpp"

#include <array>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/buffer_body.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <optional>

#include "local_listener_impl.hpp"
#include "qv/http/upgrade.hpp"
#include "qv/log.hpp"
#include "qv/rt/async_semaphore.hpp"

namespace qv::http {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = boost::beast::http;
using asio::ip::tcp;

namespace {

constexpr std::string_view kTarget = "quorvel_server";
constexpr auto kTuple = asio::as_tuple(asio::use_awaitable);

void log_task_end(std::exception_ptr e) {
  if (!e) return;
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    log::error(kTarget, "a connection task panicked", {{"error", ex.what()}});
  } catch (...) {
    log::error(kTarget, "a connection task panicked");
  }
}

bool runtime_stopped(const asio::any_io_executor& executor) {
  using Plain = asio::io_context::executor_type;
  if (const auto* strand = executor.target<asio::strand<Plain>>()) {
    return strand->get_inner_executor().context().stopped();
  }
  if (const auto* plain = executor.target<Plain>()) return plain->context().stopped();
  return false;
}

// Half-closes, then reads and throws away what still arrives until the peer ends, 200 ms
// pass without data or 1 s in all, so the peer reads our answer instead of a reset.
asio::awaitable<void> linger_close(tcp::socket socket, rt::SemaphorePermit permit) {
  using namespace asio::experimental::awaitable_operators;
  boost::system::error_code ignored;
  socket.shutdown(tcp::socket::shutdown_send, ignored);
  const auto deadline = std::chrono::steady_clock::now() + kLingerTotal;
  std::array<char, 4096> scratch{};
  asio::steady_timer timer(socket.get_executor());
  for (;;) {
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) break;
    timer.expires_after(std::min<std::chrono::steady_clock::duration>(left, kLingerQuiet));
    auto outcome = co_await (socket.async_read_some(asio::buffer(scratch), kTuple) || timer.async_wait(kTuple));
    if (outcome.index() == 1) break;
    const auto [ec, n] = std::get<0>(outcome);
    if (ec == asio::error::interrupted) continue;
    if (ec || n == 0) break;
  }
  socket.close(ignored);
  permit.release();
}

// One accepted connection. When dropped after the server wrote while the peer was still
// sending, the close lingers (with a permit free); otherwise the socket closes at once.
struct TrackedConnection {
  std::optional<tcp::socket> stream;
  std::shared_ptr<rt::AsyncSemaphore> close_permits;
  bool peer_done = false;
  bool wrote = false;

  TrackedConnection(tcp::socket socket, std::shared_ptr<rt::AsyncSemaphore> permits)
      : stream(std::move(socket)), close_permits(std::move(permits)) {}
  TrackedConnection(const TrackedConnection&) = delete;
  TrackedConnection& operator=(const TrackedConnection&) = delete;

  ~TrackedConnection() {
    if (!stream) return;
    const auto executor = stream->get_executor();
    if (wrote && !peer_done && close_permits && !runtime_stopped(executor)) {
      if (auto permit = close_permits->try_acquire()) {
        asio::co_spawn(executor, linger_close(std::move(*stream), std::move(*permit)), &log_task_end);
        return;
      }
    }
    boost::system::error_code ignored;
    stream->close(ignored);
  }
};

using Parser = bhttp::request_parser<bhttp::buffer_body>;

bool is_peer_end(const boost::system::error_code& ec) {
  return ec == bhttp::error::end_of_stream || ec == bhttp::error::partial_message || ec == asio::error::eof;
}

// The body as it comes off the socket, read through the connection's parser.
class SocketBody final : public BodySource {
 public:
  SocketBody(TrackedConnection& conn, beast::flat_buffer& buffer, Parser& parser, bool expect_continue)
      : conn_(conn), buffer_(buffer), parser_(parser), expect_continue_(expect_continue) {}

  std::uint64_t size_hint() const override { return parser_.content_length().value_or(0); }
  bool done() const override { return parser_.is_done(); }

  asio::awaitable<Result<bool, BodyError>> read_some(std::string& out) override {
    if (parser_.is_done()) co_return false;
    if (expect_continue_) {
      expect_continue_ = false;
      static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
      auto [ec, n] = co_await asio::async_write(*conn_.stream, asio::buffer(kContinue), kTuple);
      if (n > 0) conn_.wrote = true;
      if (ec) co_return fail(BodyError::Broken);
    }
    parser_.get().body().data = chunk_.data();
    parser_.get().body().size = chunk_.size();
    auto [ec, n] = co_await bhttp::async_read_some(*conn_.stream, buffer_, parser_, kTuple);
    if (ec == bhttp::error::need_buffer) ec = {};
    if (ec) {
      if (is_peer_end(ec)) conn_.peer_done = true;
      co_return fail(BodyError::Broken);
    }
    out.append(chunk_.data(), chunk_.size() - parser_.get().body().size);
    co_return true;
  }

 private:
  TrackedConnection& conn_;
  beast::flat_buffer& buffer_;
  Parser& parser_;
  bool expect_continue_;
  std::array<char, 16384> chunk_{};
};

Request to_request(const Parser::value_type& message, const std::optional<PeerAddress>& peer) {
  Request request;
  request.method = std::string(message.method_string());
  set_target(request, std::string(message.target()));
  for (const auto& field : message) {
    request.headers.add(std::string(field.name_string()), std::string(field.value()));
  }
  request.peer = peer;
  request.websocket_upgrade = beast::websocket::is_upgrade(message);
  return request;
}

asio::awaitable<bool> write_response(TrackedConnection& conn, Response response, bool head, bool keep_alive,
                                     unsigned version) {
  bhttp::response<bhttp::string_body> out{static_cast<bhttp::status>(response.status), version};
  for (const auto& [name, value] : response.headers.fields()) out.insert(name, value);
  if (head) {
    out.content_length(response.body.size());
  } else {
    out.body() = std::move(response.body);
    out.prepare_payload();
  }
  out.keep_alive(keep_alive);
  bhttp::serializer<false, bhttp::string_body> serializer(out);
  if (head) serializer.split(true);
  std::size_t written = 0;
  boost::system::error_code ec;
  if (head) {
    auto [e, n] = co_await bhttp::async_write_header(*conn.stream, serializer, kTuple);
    ec = e;
    written = n;
  } else {
    auto [e, n] = co_await bhttp::async_write(*conn.stream, serializer, kTuple);
    ec = e;
    written = n;
  }
  if (written > 0) conn.wrote = true;
  co_return !ec;
}

asio::awaitable<void> serve_connection(tcp::socket socket, std::shared_ptr<const Router> router,
                                       std::shared_ptr<rt::AsyncSemaphore> permits) {
  TrackedConnection conn(std::move(socket), std::move(permits));
  std::optional<PeerAddress> peer;
  {
    boost::system::error_code ec;
    const auto remote = conn.stream->remote_endpoint(ec);
    if (!ec) peer = PeerAddress{remote.address().to_string(), remote.port()};
  }
  beast::flat_buffer buffer;
  for (;;) {
    auto parser = std::make_unique<Parser>();
    parser->body_limit(boost::none);  // each route reads under its own limit
    auto [ec, n] = co_await bhttp::async_read_header(*conn.stream, buffer, *parser, kTuple);
    if (ec) {
      if (is_peer_end(ec)) {
        conn.peer_done = true;
        co_return;
      }
      if (ec == asio::error::operation_aborted || ec == asio::error::connection_reset) co_return;
      // A request we can't parse: answer 400 and close, as HTTP servers do.
      co_await write_response(conn, Response::empty(400), false, false, 11);
      co_return;
    }
    const auto& message = parser->get();
    const bool head = message.method() == bhttp::verb::head;
    const unsigned version = message.version();
    const bool client_keep_alive = message.keep_alive();
    Request request = to_request(message, peer);
    std::shared_ptr<SocketBody> body;
    if (!parser->is_done()) {
      const auto expect = message[bhttp::field::expect];
      const bool expect_continue = version >= 11 && beast::iequals(expect, "100-continue");
      body = std::make_shared<SocketBody>(conn, buffer, *parser, expect_continue);
      request.body = body;
    }

    Response response = co_await router->handle(std::move(request));

    if (response.upgrade) {
      Upgrade upgrade{std::move(*conn.stream), bhttp::request<bhttp::empty_body>(std::move(parser->release().base())),
                      std::move(buffer)};
      conn.stream.reset();
      response.upgrade(std::move(upgrade));
      co_return;
    }
    // A body left unread can't be skipped safely, so the connection ends after this answer.
    const bool keep_alive = client_keep_alive && parser->is_done();
    body.reset();
    const bool ok = co_await write_response(conn, std::move(response), head, keep_alive, version);
    if (!ok || !keep_alive) co_return;
  }
}

}  // namespace

asio::awaitable<void> serve_local_server(LocalListener listener, std::shared_ptr<const Router> router,
                                         std::shared_ptr<rt::AsyncSemaphore> close_permits) {
  auto& acceptor = *listener.impl().acceptor;
  for (;;) {
    // Each connection on a strand of its own: its reads, writes and timers never overlap.
    auto [ec, socket] = co_await acceptor.async_accept(asio::make_strand(acceptor.get_executor()), kTuple);
    if (!ec) {
      const auto executor = socket.get_executor();
      asio::co_spawn(executor, serve_connection(std::move(socket), router, close_permits), &log_task_end);
      continue;
    }
    if (ec == asio::error::connection_aborted || ec == asio::error::interrupted) continue;
    if (is_resource_error(std::error_code(ec))) {
      // Out of descriptors for now: give closing connections a moment instead of spinning.
      asio::steady_timer pause(acceptor.get_executor(), std::chrono::milliseconds(50));
      co_await pause.async_wait(kTuple);
      continue;
    }
    const std::string text = ec.message();
    log::error(kTarget, "the local server stopped", {{"error", text}});
    co_return;
  }
}

}  // namespace qv::http
