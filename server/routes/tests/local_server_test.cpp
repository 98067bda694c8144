// Bringing the server up: the order of the start steps, the address the engine gets, the
// built-in design list, and a served router.
#include "qv/server/routes/local_server.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include "qv/log/capture.hpp"
#include "qv/rt/async_semaphore.hpp"
#include "qv/rt/block_on.hpp"
#include "qv/rt/runtime.hpp"
#include "qv/server/routes/router_assembly.hpp"

namespace qv::server {
namespace {

namespace asio = boost::asio;

designs::Design design(std::string id) {
  designs::Design d;
  d.id = std::move(id);
  return d;
}

TEST(BuiltinDesigns, FirstGoodIdWins) {
  log::LogCapture logs(log::Level::warn);
  std::vector<designs::Design> catalogue;
  for (const char* id : {"builtin.a", "builtin.a", "custom.b", "builtin.", "builtin.c", "builtin.c", "builtin.d"}) {
    catalogue.push_back(design(id));
  }
  const DesignCheckFn check = [](const designs::Design& d) -> std::optional<std::string> {
    if (d.id == "builtin.c") return std::string("name: too long");
    return std::nullopt;
  };
  const auto kept = load_builtin_designs(std::move(catalogue), check);
  std::vector<std::string> ids;
  for (const auto& d : kept) ids.push_back(d.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"builtin.a", "builtin.", "builtin.d"}));
  const auto bad = logs.with_message("skipped a built-in design with a bad or repeated id");
  ASSERT_EQ(bad.size(), 3u);  // the second builtin.a, custom.b, the second builtin.c
  EXPECT_EQ(bad[0].field("id"), "builtin.a");
  EXPECT_EQ(bad[1].field("id"), "custom.b");
  EXPECT_EQ(bad[2].field("id"), "builtin.c");
  const auto broken = logs.with_message("skipped a broken built-in design");
  ASSERT_EQ(broken.size(), 1u);
  EXPECT_EQ(broken[0].field("error"), "name: too long");
  EXPECT_TRUE(load_builtin_designs({}, check).empty());
}

asio::awaitable<http::Response> ok(http::Request) { co_return http::Response::json(200, "{}"); }

asio::awaitable<void> nothing_to_ensure(std::vector<std::string>* steps) {
  steps->push_back("ensure_active_alert_design");
  co_return;
}

TEST(LocalServer, StartsInOrderAndServes) {
  log::LogCapture logs(log::Level::info);
  // A port that was free a moment ago, so the bind should take it as requested.
  std::uint16_t wanted = 0;
  {
    asio::io_context io;
    asio::ip::tcp::acceptor probe(io, {asio::ip::address_v4::loopback(), 0});
    wanted = probe.local_endpoint().port();
  }
  std::vector<std::string> steps;
  std::string base_url;
  std::uint16_t router_port = 0;
  std::vector<std::string> builtins;
  LocalServerHooks hooks;
  hooks.set_local_base_url = [&](std::string url) {
    steps.push_back("set_local_base_url");
    base_url = std::move(url);
  };
  hooks.load_design_catalogue = [&] {
    steps.push_back("load_design_catalogue");
    return std::vector<designs::Design>{design("builtin.one"), design("other")};
  };
  hooks.check_design = [](const designs::Design&) { return std::optional<std::string>(); };
  hooks.set_builtin_designs = [&](std::vector<designs::Design> list) {
    steps.push_back("set_builtin_designs");
    for (const auto& d : list) builtins.push_back(d.id);
  };
  hooks.ensure_active_alert_design = [&steps] { return nothing_to_ensure(&steps); };
  hooks.build_router = [&](const http::OriginPolicy& bound) -> Result<http::Router, http::RouteError> {
    steps.push_back("build_router");
    router_port = bound.port;
    TopRoutes routes;
    routes.pages = get_routes({{"/app", &ok}});
    return build_router(bound, routes);
  };
  hooks.start_obs_protocol_tasks = [&] { steps.push_back("start_obs_protocol_tasks"); };

  rt::Runtime runtime(rt::RuntimeOptions{.workers = 2, .thread_name = "start-test"});
  runtime.start();
  auto started = rt::block_on(runtime.executor(), start_local_server(http::OriginPolicy{{}, wanted, false}, hooks,
                                                                     std::make_shared<rt::AsyncSemaphore>(64)));
  ASSERT_TRUE(started.has_value()) << started.error().text;
  const std::uint16_t port = started->port;
  EXPECT_GE(port, wanted);  // the requested port, or a later one if someone took it meanwhile
  EXPECT_EQ(started->address, "127.0.0.1:" + std::to_string(port));
  EXPECT_EQ(steps,
            (std::vector<std::string>{"set_local_base_url", "load_design_catalogue", "set_builtin_designs",
                                      "ensure_active_alert_design", "build_router", "start_obs_protocol_tasks"}));
  EXPECT_EQ(base_url, "http://127.0.0.1:" + std::to_string(port));
  EXPECT_EQ(router_port, port);
  EXPECT_EQ(builtins, (std::vector<std::string>{"builtin.one"}));
  const auto listening = logs.with_message("local server listening");
  ASSERT_EQ(listening.size(), 1u);
  EXPECT_EQ(listening[0].field("addr"), started->address);

  // Served, with the Host guard on the bound port.
  asio::io_context io;
  asio::ip::tcp::socket socket(io);
  socket.connect({asio::ip::address_v4::loopback(), port});
  timeval tv{5, 0};
  ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  asio::write(socket, asio::buffer("GET /app HTTP/1.1\r\nHost: localhost:" + std::to_string(port) +
                                   "\r\nConnection: close\r\n\r\n"));
  std::string reply;
  boost::system::error_code ec;
  asio::read(socket, asio::dynamic_buffer(reply), ec);
  EXPECT_TRUE(reply.starts_with("HTTP/1.1 200 OK")) << reply;
}

}  // namespace
}  // namespace qv::server
