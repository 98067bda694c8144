// Requests per second and p99 latency of a GET on the local server over loopback:
// C keep-alive connections, each on its own client thread, each sending K requests.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "qv/http/host_guard.hpp"
#include "qv/http/local_listener.hpp"
#include "qv/http/serve.hpp"
#include "qv/rt/async_semaphore.hpp"
#include "qv/rt/block_on.hpp"
#include "qv/rt/runtime.hpp"

namespace {

namespace asio = boost::asio;
namespace bhttp = boost::beast::http;
using namespace qv::http;

asio::awaitable<Response> status(Request) { co_return Response::json(200, R"({"live":false,"version":"4.1.1"})"); }

class Server {
 public:
  Server() : runtime_(qv::rt::RuntimeOptions{.workers = 4, .thread_name = "bench-http"}) {
    runtime_.start();
    auto listener = qv::rt::block_on(runtime_.executor(), bind_local_listener(false, 0));
    port_ = listener->port();
    Router api;
    (void)api.add("GET", "/status", &status);
    api.body_limit(1'048'576);
    Router top;
    (void)top.nest("/api/v1", std::move(api));
    top.layer(host_guard(OriginPolicy{{}, port_, false}));
    asio::co_spawn(runtime_.executor(),
                   serve_local_server(std::move(*listener), std::make_shared<const Router>(std::move(top)),
                                      std::make_shared<qv::rt::AsyncSemaphore>(kClosePermits)),
                   asio::detached);
  }
  std::uint16_t port() const { return port_; }

 private:
  qv::rt::Runtime runtime_;
  std::uint16_t port_ = 0;
};

// One client: K GETs on one connection, each latency in microseconds.
void client(std::uint16_t port, int requests, std::vector<double>& latencies) {
  asio::io_context io;
  asio::ip::tcp::socket socket(io);
  socket.connect({asio::ip::address_v4::loopback(), port});
  socket.set_option(asio::ip::tcp::no_delay(true));
  const std::string request = "GET /api/v1/status HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n\r\n";
  boost::beast::flat_buffer buffer;
  for (int i = 0; i < requests; ++i) {
    const auto start = std::chrono::steady_clock::now();
    asio::write(socket, asio::buffer(request));
    bhttp::response<bhttp::string_body> response;
    bhttp::read(socket, buffer, response);
    const auto end = std::chrono::steady_clock::now();
    latencies.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
}

void BM_GetOverLoopback(benchmark::State& state) {
  static Server server;
  const int connections = static_cast<int>(state.range(0));
  const int per_connection = 2000;
  std::vector<double> all;
  std::int64_t total = 0;
  for (auto _ : state) {
    std::vector<std::vector<double>> latencies(connections);
    std::vector<std::thread> threads;
    const auto start = std::chrono::steady_clock::now();
    for (int c = 0; c < connections; ++c) {
      threads.emplace_back(client, server.port(), per_connection, std::ref(latencies[c]));
    }
    for (auto& t : threads) t.join();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    total += static_cast<std::int64_t>(connections) * per_connection;
  }
  std::sort(all.begin(), all.end());
  state.counters["requests_per_s"] = benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
  state.counters["p50_us"] = all[all.size() / 2];
  state.counters["p99_us"] = all[all.size() * 99 / 100];
}
BENCHMARK(BM_GetOverLoopback)->Arg(1)->Arg(4)->Arg(16)->UseManualTime()->Unit(benchmark::kMillisecond);

// Dispatch alone, in process: a route set the size of the API's (about 500 templates),
// a request matching a parameter route deep in the list.
void BM_RouterDispatch(benchmark::State& state) {
  Router router;
  for (int i = 0; i < 500; ++i) {
    const std::string n = std::to_string(i);
    (void)router.add("GET", i % 2 ? "/feature" + n + "/{id}/detail" : "/feature" + n + "/list", &status);
  }
  asio::io_context io;
  for (auto _ : state) {
    Request request;
    request.method = "GET";
    set_target(request, "/feature499/42/detail");
    int status_code = 0;
    asio::co_spawn(io, router.handle(std::move(request)),
                   [&](std::exception_ptr, Response r) { status_code = r.status; });
    io.run();
    io.restart();
    benchmark::DoNotOptimize(status_code);
  }
}
BENCHMARK(BM_RouterDispatch);

}  // namespace
