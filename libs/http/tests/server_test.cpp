// The server end to end over loopback sockets: Host guard, fallbacks, HEAD, keep-alive,
// body limits, the JSON extractor's answers, upgrades and the lingering close.
#include <gtest/gtest.h>

#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/websocket.hpp>
#include <cstdio>
#include <string>

#include "qv/errors/api_error.hpp"
#include "qv/errors/connector_error.hpp"
#include "qv/http/host_guard.hpp"
#include "qv/http/json_body.hpp"
#include "qv/http/upgrade.hpp"
#include "test_server.hpp"

namespace qv::http {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using testing::exchange;
using testing::Reply;
using testing::TestServer;

struct Goal {
  std::string title;
  std::string target;
};
QV_JSON_RECORD(Goal, field("title", &Self::title), field("target", &Self::target))

asio::awaitable<Response> hello(Request) {
  Response r = Response::empty(200);
  r.headers.set("content-type", "text/plain");
  r.body = "hello";
  co_return r;
}

asio::awaitable<Response> make_goal(Request request) {
  auto goal = co_await json_body<Goal>(request);
  if (!goal) co_return Response::from_error(goal.error());
  co_return Response::json(200, json::write_text(*goal));
}

asio::awaitable<Response> slow_down(Request) {
  ApiError e = ApiError::from_connector_error(ConnectorError{"Twitch", ConnectorError::RateLimited{0}});
  co_return Response::from_error(e);
}

asio::awaitable<Response> api_fallback(Request) {
  co_return Response::from_error(ApiError{404, "no_route", "There's no such API route.", std::nullopt, std::nullopt});
}

// Echoes one WebSocket message, on the socket the router handed over.
asio::awaitable<void> echo_session(std::shared_ptr<Upgrade> up) {
  beast::websocket::stream<asio::ip::tcp::socket> ws(std::move(up->socket));
  co_await ws.async_accept(up->request, asio::use_awaitable);
  beast::flat_buffer buffer;
  co_await ws.async_read(buffer, asio::use_awaitable);
  ws.text(true);
  co_await ws.async_write(buffer.data(), asio::use_awaitable);
  co_await ws.async_close(beast::websocket::close_code::normal, asio::use_awaitable);
}

asio::awaitable<Response> live(Request request) {
  if (!request.websocket_upgrade) co_return Response::empty(426);
  co_return Response::take_upgrade([](Upgrade&& up) {
    auto shared = std::make_shared<Upgrade>(std::move(up));
    const auto executor = shared->socket.get_executor();
    asio::co_spawn(executor, echo_session(std::move(shared)), asio::detached);
  });
}

Router server_router(std::uint16_t port, bool lan) {
  Router api;
  EXPECT_TRUE(api.add("POST", "/goals", &make_goal).has_value());
  EXPECT_TRUE(api.add("GET", "/status", &hello).has_value());
  EXPECT_TRUE(api.add("GET", "/slow", &slow_down).has_value());
  EXPECT_TRUE(api.add("GET", "/live", &live).has_value());
  api.body_limit(kJsonBodyLimit);
  api.fallback(&api_fallback);
  Router top;
  EXPECT_TRUE(top.nest("/api/v1", std::move(api)).has_value());
  EXPECT_TRUE(top.add("GET", "/app", &hello).has_value());
  top.layer(host_guard(OriginPolicy{{}, port, lan}));
  return top;
}

std::string get(std::string_view path, std::string_view host_line) {
  return "GET " + std::string(path) + " HTTP/1.1\r\n" + std::string(host_line) + "Connection: close\r\n\r\n";
}

constexpr std::string_view kForbidden =
    R"({"error":{"code":"forbidden","hint":"Open it at http://127.0.0.1, or turn on LAN access in Settings.","message":"This address isn't allowed to reach Quorvel."}})";

TEST(Server, HostGuard) {
  TestServer off([](std::uint16_t port) { return server_router(port, false); });
  TestServer lan([](std::uint16_t port) { return server_router(port, true); });
  const std::string p = std::to_string(off.port());
  const std::string other = std::to_string(off.port() == 65535 ? 1 : off.port() + 1);
  struct Case {
    std::string host_line;  // "" sends no Host
    bool passes;
  };
  const Case cases[] = {
      {"Host: 127.0.0.1:" + p + "\r\n", true},
      {"Host: localhost:" + p + "\r\n", true},
      {"Host: 127.0.0.1\r\n", false},
      {"Host: localhost:" + other + "\r\n", false},
      {"Host: Localhost:" + p + "\r\n", false},
      {"Host: evil.com\r\n", false},
      {"Host: evil.com:" + p + "\r\n", false},
      {"Host: 127.0.0.1.evil.com:" + p + "\r\n", false},
      {"Host: 127.0.0.1.:" + p + "\r\n", false},
      {"Host: [::1]:" + p + "\r\n", false},
      {"Host:  127.0.0.1:" + p + "x\r\n", false},
      {"", false},
  };
  for (const auto& c : cases) {
    for (const char* path : {"/app", "/nowhere", "/api/v1/status", "/api/v1/nowhere"}) {
      const Reply r = exchange(off.port(), get(path, c.host_line));
      if (c.passes) {
        EXPECT_NE(r.status, 403) << c.host_line << path;
        continue;
      }
      EXPECT_EQ(r.status, 403) << c.host_line << path;
      EXPECT_EQ(r.body, kForbidden);
      EXPECT_EQ(r.headers[beast::http::field::content_type], "application/json");
      EXPECT_EQ(r.headers.count("retry-after"), 0u);
    }
    // With LAN access on every Host passes, and so does a request without one.
    const Reply r = exchange(lan.port(), get("/app", c.host_line));
    EXPECT_EQ(r.status, 200) << c.host_line;
  }
  EXPECT_EQ(exchange(lan.port(), get("/app", "Host: 192.168.1.20:47820\r\n")).status, 200);
}

TEST(Server, FallbacksHeadAndKeepAlive) {
  TestServer server([](std::uint16_t port) { return server_router(port, false); });
  const std::string host = "Host: " + server.host() + "\r\n";
  struct Case {
    std::string method;
    std::string path;
    int status;
    std::string body;
    std::string allow;
  };
  const Case cases[] = {
      {"GET", "/api/v1/nope", 404,
       R"({"error":{"code":"no_route","hint":null,"message":"There's no such API route."}})", ""},
      {"GET", "/api/v1", 404, R"({"error":{"code":"no_route","hint":null,"message":"There's no such API route."}})",
       ""},
      {"GET", "/nope", 404, "", ""},
      {"POST", "/app", 405, "", "GET,HEAD"},
      {"DELETE", "/api/v1/status", 405, "", "GET,HEAD"},
      {"GET", "/api/v1/slow", 429,
       R"({"error":{"code":"platform_rate_limited","hint":null,"message":"Twitch asked us to slow down; try again in 0 s"}})",
       ""},
  };
  // All on one keep-alive connection, HEAD among them.
  asio::io_context io;
  auto socket = testing::connect_to(io, server.port());
  beast::flat_buffer buffer;
  for (const auto& c : cases) {
    asio::write(socket, asio::buffer(c.method + " " + c.path + " HTTP/1.1\r\n" + host + "Content-Length: 0\r\n\r\n"));
    const Reply r = testing::read_reply(socket, buffer);
    EXPECT_EQ(r.status, c.status) << c.method << " " << c.path;
    EXPECT_EQ(r.body, c.body) << c.method << " " << c.path;
    EXPECT_EQ(std::string(r.headers["allow"]), c.allow) << c.method << " " << c.path;
  }
  asio::write(socket, asio::buffer("HEAD /app HTTP/1.1\r\n" + host + "\r\n"));
  const Reply head = testing::read_reply(socket, buffer, true);
  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.body, "");
  EXPECT_EQ(head.headers[beast::http::field::content_length], "5");
  asio::write(socket, asio::buffer(get("/api/v1/slow", host)));
  const Reply slow = testing::read_reply(socket, buffer);
  EXPECT_EQ(slow.headers["retry-after"], "1");
}

// curl as the client: bodies over the limit (declared, chunked, behind Expect:
// 100-continue), content types and the parse errors with their paths.
struct CurlReply {
  int status = 0;
  std::string body;
};

CurlReply curl(const std::string& args) {
  const std::string command = "curl -s --max-time 20 -o - -w '\\n%{http_code}' " + args;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  std::string out;
  char chunk[4096];
  std::size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) out.append(chunk, n);
  ::pclose(pipe);
  const auto nl = out.rfind('\n');
  if (nl == std::string::npos) return {};
  return {std::atoi(out.c_str() + nl + 1), out.substr(0, nl)};
}

TEST(Server, JsonBodiesWithCurl) {
  TestServer server([](std::uint16_t port) { return server_router(port, false); });
  const std::string url = "http://" + server.host() + "/api/v1/goals";
  const std::string big = ::testing::TempDir() + "/qv_http_big.json";
  {
    std::string text = "\"" + std::string(1'048'575, 'a') + "\"";  // one byte over the limit
    FILE* f = std::fopen(big.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  const std::string too_large =
      R"({"error":{"code":"too_large","hint":null,"message":"The request is too big; the limit is 1024 KB."}})";
  const std::string prefix = "A field is missing or wrong: Failed to deserialize the JSON body into the target type: ";
  struct Case {
    std::string args;
    int status;
    std::string body;
  };
  const Case cases[] = {
      {"-H 'Content-Type: application/json' --data-binary '{\"title\":\"Subs\",\"target\":\"5\"}'", 200,
       R"({"title":"Subs","target":"5"})"},
      {"-H 'Content-Type: application/json' --data-binary @" + big, 413, too_large},
      {"-H 'Content-Type: text/plain' --data-binary @" + big, 413, too_large},
      {"-H 'Content-Type: application/json' -H 'Transfer-Encoding: chunked' --data-binary @" + big, 413, too_large},
      {"-H 'Content-Type: text/json' --data-binary '{}'", 415,
       R"({"error":{"code":"wrong_content_type","hint":null,"message":"Send JSON with the header Content-Type: application/json."}})"},
      {"-H 'Content-Type: application/json' --data-binary '{\"title\":'", 400,
       R"({"error":{"code":"invalid","hint":null,"message":"The request isn't valid JSON."}})"},
      {"-H 'Content-Type: application/json' --data-binary '{\"title\":\"Subs\",\"kind\":\"subs\"}'", 400,
       R"({"error":{"code":"invalid","hint":null,"message":")" + prefix +
           R"(missing field `target` at line 1 column 30"}})"},
      {"-H 'Content-Type: application/json' --data-binary '{\"title\":7,\"target\":\"x\"}'", 400,
       R"({"error":{"code":"invalid","hint":null,"message":")" + prefix +
           R"(title: invalid type: integer `7`, expected a string at line 1 column 10"}})"},
  };
  for (const auto& c : cases) {
    const CurlReply r = curl(c.args + " '" + url + "'");
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_EQ(r.body, c.body) << c.args;
  }
  std::remove(big.c_str());
}

TEST(Server, UpgradeIsHandedOver) {
  TestServer server([](std::uint16_t port) { return server_router(port, false); });
  asio::io_context io;
  beast::websocket::stream<asio::ip::tcp::socket> ws(testing::connect_to(io, server.port()));
  ws.handshake(server.host(), "/api/v1/live");
  ws.text(true);
  ws.write(asio::buffer(std::string("ping")));
  beast::flat_buffer buffer;
  ws.read(buffer);
  EXPECT_EQ(beast::buffers_to_string(buffer.data()), "ping");
  // The same route without an upgrade is answered by the handler like any other.
  EXPECT_EQ(exchange(server.port(), get("/api/v1/live", "Host: " + server.host() + "\r\n")).status, 426);
  // A foreign Host never reaches the socket route.
  EXPECT_THROW(
      {
        beast::websocket::stream<asio::ip::tcp::socket> bad(testing::connect_to(io, server.port()));
        bad.handshake("evil.com", "/api/v1/live");
      },
      boost::system::system_error);
}

// The server answers without reading the body and ends the connection; the close lingers
// so the client reads the whole answer and then a clean end, not a reset.
TEST(Server, UnreadBodyGetsAnswerThenCleanEnd) {
  TestServer server([](std::uint16_t port) { return server_router(port, false); });
  asio::io_context io;
  auto socket = testing::connect_to(io, server.port());
  asio::write(socket, asio::buffer("POST /app HTTP/1.1\r\nHost: " + server.host() +
                                   "\r\nContent-Length: 200000\r\n\r\n" + std::string(50'000, 'x')));
  beast::flat_buffer buffer;
  const Reply r = testing::read_reply(socket, buffer);
  EXPECT_EQ(r.status, 405);
  EXPECT_EQ(r.headers[beast::http::field::connection], "close");
  // More data is still accepted while the server drains, then the end of stream.
  boost::system::error_code ec;
  asio::write(socket, asio::buffer(std::string(10'000, 'y')), ec);
  EXPECT_FALSE(ec) << ec.message();
  char scratch[256];
  socket.read_some(asio::buffer(scratch), ec);
  EXPECT_EQ(ec, asio::error::eof) << ec.message();
}

}  // namespace
}  // namespace qv::http
