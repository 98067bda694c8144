#pragma once
// A loopback server that hands each accepted connection, with its opening request read,
// to the code under test; and a blocking WebSocket client whose reads give up after a
// few seconds, so no test can hang.
#include <sys/socket.h>
#include <sys/time.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket/stream.hpp>

namespace qv::server::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using asio::ip::tcp;

using Request = http::request<http::string_body>;
using Handler = std::function<asio::awaitable<void>(tcp::socket, Request)>;
using RawHandler = std::function<asio::awaitable<void>(tcp::socket)>;

// Reads the opening request first, as the router does.
inline asio::awaitable<void> read_then(Handler handler, tcp::socket socket) {
  beast::flat_buffer buffer;
  Request request;
  boost::system::error_code ec;
  co_await http::async_read(socket, buffer, request, asio::redirect_error(asio::use_awaitable, ec));
  if (ec) co_return;
  co_await handler(std::move(socket), std::move(request));
}

class LoopbackServer {
 public:
  explicit LoopbackServer(Handler handler, int threads = 2)
      : LoopbackServer(RawHandler([h = std::move(handler)](tcp::socket s) { return read_then(h, std::move(s)); }),
                       threads) {}
  explicit LoopbackServer(RawHandler handler, int threads = 2)
      : handler_(std::move(handler)),
        work_(asio::make_work_guard(io_)),
        acceptor_(io_, {asio::ip::address_v4::loopback(), 0}),
        threads_count_(threads) {
    asio::co_spawn(io_, accept_loop(), asio::detached);
    idle_ = idle_promise_.get_future().share();
    for (int i = 0; i < threads; ++i) {
      threads_.emplace_back([this] {
        io_.run();
        if (++finished_ == threads_count_) idle_promise_.set_value();
      });
    }
  }
  // Lets the sessions of closed clients end on their own first, so nothing is left
  // suspended; gives up after a few seconds.
  ~LoopbackServer() {
    asio::post(io_, [this] {
      boost::system::error_code ec;
      acceptor_.close(ec);
    });
    work_.reset();
    if (idle_.wait_for(std::chrono::seconds(10)) != std::future_status::ready) io_.stop();
    for (auto& t : threads_) t.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  [[nodiscard]] unsigned short port() const { return acceptor_.local_endpoint().port(); }
  [[nodiscard]] asio::io_context& io() { return io_; }

 private:
  asio::awaitable<void> accept_loop() {
    for (;;) {
      boost::system::error_code ec;
      tcp::socket socket = co_await acceptor_.async_accept(asio::redirect_error(asio::use_awaitable, ec));
      if (ec) co_return;
      asio::co_spawn(io_, handler_(std::move(socket)), asio::detached);
    }
  }

  RawHandler handler_;
  asio::io_context io_;
  asio::executor_work_guard<asio::io_context::executor_type> work_;
  tcp::acceptor acceptor_;
  int threads_count_;
  std::atomic<int> finished_{0};
  std::promise<void> idle_promise_;
  std::shared_future<void> idle_;
  std::vector<std::thread> threads_;
};

// Sets a receive time-out on a blocking socket.
inline void limit_reads(tcp::socket& socket, int seconds) {
  timeval tv{seconds, 0};
  ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

struct Received {
  std::optional<std::string> text;  // none: the socket ended
  std::optional<websocket::close_reason> close;
};

class WsClient {
 public:
  explicit WsClient(asio::io_context& io) : ws_(io) {}

  // The handshake's answer; 101 on success.
  http::response<http::string_body> open(unsigned short port, const std::string& target,
                                         const std::vector<std::pair<std::string, std::string>>& headers = {}) {
    ws_.next_layer().connect({asio::ip::address_v4::loopback(), port});
    limit_reads(ws_.next_layer(), 10);
    ws_.set_option(websocket::stream_base::decorator([headers](websocket::request_type& req) {
      for (const auto& [name, value] : headers) req.insert(name, value);
    }));
    websocket::response_type response;
    boost::system::error_code ec;
    ws_.handshake(response, "127.0.0.1:" + std::to_string(port), target, ec);
    ws_.read_message_max(64 * 1024 * 1024);
    return response;
  }

  Received read() {
    beast::flat_buffer buffer;
    boost::system::error_code ec;
    ws_.read(buffer, ec);
    if (!ec) return {beast::buffers_to_string(buffer.data()), std::nullopt};
    if (ec == websocket::error::closed) return {std::nullopt, ws_.reason()};
    return {};
  }
  // The next text, or "" when the socket ended.
  std::string text() { return read().text.value_or(""); }

  bool send(const std::string& text) {
    boost::system::error_code ec;
    ws_.text(true);
    ws_.write(asio::buffer(text), ec);
    return !ec;
  }

  websocket::stream<tcp::socket>& ws() { return ws_; }

 private:
  websocket::stream<tcp::socket> ws_;
};

// Sends a raw HTTP request and reads the whole answer until the server closes.
inline std::string raw_exchange(unsigned short port, const std::string& request) {
  asio::io_context io;
  tcp::socket socket(io);
  socket.connect({asio::ip::address_v4::loopback(), port});
  limit_reads(socket, 10);
  asio::write(socket, asio::buffer(request));
  std::string answer;
  char chunk[4096];
  boost::system::error_code ec;
  for (;;) {
    const std::size_t n = socket.read_some(asio::buffer(chunk), ec);
    answer.append(chunk, n);
    if (ec) break;
  }
  return answer;
}

}  // namespace qv::server::testing
