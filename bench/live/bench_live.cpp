// Live sockets: frames delivered per second to 200 WebSocket clients of the live socket
// over loopback, each frame published once and written to every client.
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "qv/engine/frames/frame_builders.hpp"
#include "qv/server/live/live_socket.hpp"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using asio::ip::tcp;

constexpr int kClients = 200;
constexpr int kFramesPerRound = 100;

class Host final : public qv::server::LiveHost {
 public:
  qv::engine::FrameHub hub{1000};
  qv::engine::FrameHub& frames() override { return hub; }
  qv::json::Value status_json() override { return qv::json::Value(qv::json::Object{}); }
  asio::awaitable<qv::engine::AlertQueueView> lock_dispatcher() override { co_return qv::engine::AlertQueueView{}; }
  std::optional<qv::json::Value> auto_config_status() override { return std::nullopt; }
  bool frame_visible_to_scopes(const std::vector<std::string>&, std::string_view) override { return true; }
};

class Gate final : public qv::server::LiveGate {
 public:
  qv::rt::BroadcastSender<std::string> revocations = qv::rt::broadcast<std::string>(64).first;
  bool is_valid_session_token(std::string_view) override { return true; }
  qv::ApiError session_unauthorized() override { return qv::ApiError{401, "unauthorized", "no", {}, {}}; }
  bool api_key_peer_allowed(const std::optional<asio::ip::address>&) override { return true; }
  asio::awaitable<std::optional<qv::server::LiveKey>> verify_api_key(std::string) override { co_return std::nullopt; }
  std::optional<std::uint64_t> rate_limit_hit(std::string_view) override { return std::nullopt; }
  bool rate_limit_audit_gate(std::string_view) override { return false; }
  asio::awaitable<void> record_api_key_use(std::string, std::string, std::string, std::string, std::uint16_t) override {
    co_return;
  }
  bool key_scopes_allow(const std::vector<std::string>&, std::string_view, std::string_view) override { return true; }
  qv::rt::BroadcastReceiver<std::string> subscribe_key_revocations() override { return revocations.subscribe(); }
};

// Counts every message the clients read; wakes the benchmark when a round is in.
struct Tally {
  std::atomic<std::uint64_t> received{0};
  std::atomic<std::uint64_t> target{0};
  std::mutex mutex;
  std::condition_variable done;

  void add() {
    if (received.fetch_add(1) + 1 == target.load()) {
      std::lock_guard lock(mutex);
      done.notify_all();
    }
  }
  void wait_for(std::uint64_t n) {
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return received.load() >= n; });
  }
};

asio::awaitable<void> serve(tcp::socket socket, std::shared_ptr<Gate> gate, std::shared_ptr<Host> host) {
  beast::flat_buffer buffer;
  http::request<http::string_body> request;
  boost::system::error_code ec;
  co_await http::async_read(socket, buffer, request, asio::redirect_error(asio::use_awaitable, ec));
  if (ec) co_return;
  co_await qv::server::open_live_socket(std::move(socket), std::move(request), std::nullopt, gate, host);
}

asio::awaitable<void> accept_loop(tcp::acceptor& acceptor, std::shared_ptr<Gate> gate, std::shared_ptr<Host> host) {
  for (;;) {
    boost::system::error_code ec;
    tcp::socket socket = co_await acceptor.async_accept(asio::redirect_error(asio::use_awaitable, ec));
    if (ec) co_return;
    asio::co_spawn(acceptor.get_executor(), serve(std::move(socket), gate, host), asio::detached);
  }
}

asio::awaitable<void> client(unsigned short port, Tally* tally, std::atomic<int>* ready) {
  auto ex = co_await asio::this_coro::executor;
  websocket::stream<beast::tcp_stream> ws(asio::make_strand(ex));
  boost::system::error_code ec;
  co_await beast::get_lowest_layer(ws).async_connect(tcp::endpoint(asio::ip::address_v4::loopback(), port),
                                                     asio::redirect_error(asio::use_awaitable, ec));
  if (ec) co_return;
  co_await ws.async_handshake("127.0.0.1", "/api/v1/live?session=s", asio::redirect_error(asio::use_awaitable, ec));
  if (ec) co_return;
  beast::flat_buffer buffer;
  for (int i = 0; i < 3; ++i) {  // hello, status, queue
    co_await ws.async_read(buffer, asio::redirect_error(asio::use_awaitable, ec));
    if (ec) co_return;
    buffer.clear();
  }
  ++*ready;
  for (;;) {
    co_await ws.async_read(buffer, asio::redirect_error(asio::use_awaitable, ec));
    if (ec) co_return;
    buffer.clear();
    tally->add();
  }
}

void BM_LiveFramesTo200Clients(benchmark::State& state) {
  auto host = std::make_shared<Host>();
  auto gate = std::make_shared<Gate>();
  asio::io_context server_io;
  asio::io_context client_io;
  auto server_work = asio::make_work_guard(server_io);
  auto client_work = asio::make_work_guard(client_io);
  tcp::acceptor acceptor(server_io, {asio::ip::address_v4::loopback(), 0});
  const unsigned short port = acceptor.local_endpoint().port();
  asio::co_spawn(server_io, accept_loop(acceptor, gate, host), asio::detached);
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) threads.emplace_back([&] { server_io.run(); });
  for (int i = 0; i < 2; ++i) threads.emplace_back([&] { client_io.run(); });

  Tally tally;
  std::atomic<int> ready{0};
  for (int i = 0; i < kClients; ++i) asio::co_spawn(client_io, client(port, &tally, &ready), asio::detached);
  while (ready.load() < kClients) std::this_thread::yield();

  const qv::json::Value data(qv::json::Object{{"viewers", qv::json::Value(1234)},
                                              {"platform", qv::json::Value("twitch")}});
  std::uint64_t expected = 0;
  for (auto _ : state) {
    expected += static_cast<std::uint64_t>(kFramesPerRound) * kClients;
    tally.target.store(expected);
    for (int i = 0; i < kFramesPerRound; ++i) {
      const std::uint64_t seq = host->hub.next_frame_seq();
      host->hub.publish_buffered(seq, qv::engine::frame(seq, "state", data));
    }
    tally.wait_for(expected);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(expected));
  state.counters["clients"] = kClients;

  server_io.stop();
  client_io.stop();
  for (auto& t : threads) t.join();
}
BENCHMARK(BM_LiveFramesTo200Clients)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
