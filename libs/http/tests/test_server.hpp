#pragma once
// A real local server on 127.0.0.1 at an OS-chosen port, and a blocking client whose
// reads give up after five seconds, for tests.
#include <sys/socket.h>
#include <sys/time.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <functional>
#include <memory>
#include <string>

#include "qv/http/local_listener.hpp"
#include "qv/http/serve.hpp"
#include "qv/rt/async_semaphore.hpp"
#include "qv/rt/block_on.hpp"
#include "qv/rt/runtime.hpp"

namespace qv::http::testing {

class TestServer {
 public:
  // `build` gets the bound port, so a Host guard can name it.
  explicit TestServer(const std::function<Router(std::uint16_t port)>& build)
      : runtime_(rt::RuntimeOptions{.workers = 2, .thread_name = "http-test"}) {
    runtime_.start();
    auto listener = rt::block_on(runtime_.executor(), bind_local_listener(false, 0));
    if (!listener) throw std::runtime_error(listener.error().text);
    port_ = listener->port();
    auto router = std::make_shared<const Router>(build(port_));
    boost::asio::co_spawn(runtime_.executor(),
                          serve_local_server(std::move(*listener), std::move(router),
                                             std::make_shared<rt::AsyncSemaphore>(kClosePermits)),
                          boost::asio::detached);
  }

  [[nodiscard]] std::uint16_t port() const { return port_; }
  [[nodiscard]] std::string host() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  rt::Runtime runtime_;
  std::uint16_t port_ = 0;
};

struct Reply {
  int status = 0;
  boost::beast::http::fields headers;
  std::string body;
};

inline void bound_reads(boost::asio::ip::tcp::socket& socket) {
  timeval tv{5, 0};
  ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

inline boost::asio::ip::tcp::socket connect_to(boost::asio::io_context& io, std::uint16_t port) {
  boost::asio::ip::tcp::socket socket(io);
  socket.connect({boost::asio::ip::address_v4::loopback(), port});
  bound_reads(socket);
  return socket;
}

inline Reply read_reply(boost::asio::ip::tcp::socket& socket, boost::beast::flat_buffer& buffer, bool head = false) {
  namespace bhttp = boost::beast::http;
  bhttp::response_parser<bhttp::string_body> parser;
  parser.body_limit(boost::none);
  parser.skip(head);
  bhttp::read(socket, buffer, parser);
  auto message = parser.release();
  Reply reply;
  reply.status = static_cast<int>(message.result_int());
  for (const auto& f : message) reply.headers.insert(f.name_string(), f.value());
  reply.body = std::move(message.body());
  return reply;
}

// Sends `raw` as it stands on a fresh connection and reads one answer.
inline Reply exchange(std::uint16_t port, const std::string& raw, bool head = false) {
  boost::asio::io_context io;
  auto socket = connect_to(io, port);
  boost::asio::write(socket, boost::asio::buffer(raw));
  boost::beast::flat_buffer buffer;
  return read_reply(socket, buffer, head);
}

}  // namespace qv::http::testing
