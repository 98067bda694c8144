#include "qv/server/live/live_socket.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "qv/engine/frames/frame_builders.hpp"
#include "qv/rt/select_random.hpp"
#include "qv/time/wall.hpp"
#include "qv/xoshiro.hpp"
#include "ws_link.hpp"

namespace qv::server {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using detail::WsLink;

namespace {

using Clock = std::chrono::steady_clock;
using TextReceived = rt::BroadcastReceiver<std::string>::Received;

// What the session knows of its caller.
struct Caller {
  std::optional<std::string> key_id;
  std::optional<std::vector<std::string>> scopes;  // none: every frame
  std::optional<Clock::time_point> deadline;
};

Caller caller_of(const LivePrincipal& principal) {
  const auto* key = std::get_if<LivePrincipal::ApiKey>(&principal.who);
  if (key == nullptr) return {};
  Caller caller{key->id, key->scopes, std::nullopt};
  if (key->expires_at) {
    const std::int64_t left = std::max<std::int64_t>(0, *key->expires_at - now_ms());
    // Far expiries are capped so the time point cannot overflow.
    const std::int64_t capped = std::min<std::int64_t>(left, std::int64_t{1} << 50);
    caller.deadline = Clock::now() + std::chrono::milliseconds(capped);
  }
  return caller;
}

// The frames a session sends before it follows the broadcast.
asio::awaitable<std::vector<engine::FrameText>> start_frames(LiveHost& host, std::optional<std::uint64_t> since) {
  engine::FrameHub& hub = host.frames();
  engine::FramesSince replay;
  if (since) replay = hub.frames_since(*since);
  const std::uint64_t hello = since ? *since : hub.current_seq();

  std::vector<engine::FrameText> start;
  start.push_back(engine::frame(std::nullopt, "hello", json::Value(json::Object{{"seq", json::Value(hello)}})));
  start.push_back(engine::frame(std::nullopt, "status", host.status_json()));
  const engine::AlertQueueView view = co_await host.lock_dispatcher();
  start.push_back(engine::frame_queue(view));
  if (auto status = host.auto_config_status()) start.push_back(engine::frame(std::nullopt, "auto_config", *status));
  if (since) {
    if (replay.gap || *since > hub.current_seq()) start.push_back(engine::frame_resync(0));
    for (engine::FrameText& text : replay.texts) start.push_back(std::move(text));
  }
  co_return start;
}

bool visible(LiveHost& host, const Caller& caller, const std::string& text) {
  return !caller.scopes || host.frame_visible_to_scopes(*caller.scopes, text);
}

asio::awaitable<void> wait_until(asio::steady_timer& timer) { co_await timer.async_wait(asio::use_awaitable); }

// The client, a revocation, the deadline, a frame: in the order select_random answers.
using LoopEvent = std::variant<std::optional<detail::PageMessage>, TextReceived, std::monostate, TextReceived>;

std::size_t random_start() { return static_cast<std::size_t>(fast_random_u64() % 4); }

// An event that is ready now, looking at the sources in turn from a random one; none
// when the session has to wait. Saves a full wait per frame while frames flow.
std::optional<LoopEvent> poll_ready(const Caller& caller, rt::MpscReceiver<detail::PageMessage>& page,
                                    rt::BroadcastReceiver<std::string>& revocations,
                                    rt::BroadcastReceiver<std::string>& frames) {
  const std::size_t start = random_start();
  for (std::size_t k = 0; k < 4; ++k) {
    switch ((start + k) % 4) {
      case 0: {
        auto got = page.try_recv();
        if (got) return LoopEvent(std::in_place_index<0>, std::move(*got));
        if (got.error() == rt::MpscTryRecvError::disconnected) return LoopEvent(std::in_place_index<0>);
        break;
      }
      case 1: {
        if (!caller.key_id) break;
        auto got = revocations.try_recv();
        if (got || got.error().kind != rt::BroadcastRecvError::Kind::empty) {
          return LoopEvent(std::in_place_index<1>, std::move(got));
        }
        break;
      }
      case 2:
        if (caller.deadline && Clock::now() >= *caller.deadline) return LoopEvent(std::in_place_index<2>);
        break;
      default: {
        auto got = frames.try_recv();
        if (got || got.error().kind != rt::BroadcastRecvError::Kind::empty) {
          return LoopEvent(std::in_place_index<3>, std::move(got));
        }
        break;
      }
    }
  }
  return std::nullopt;
}

asio::awaitable<void> live_socket_session(std::shared_ptr<WsLink> link, std::shared_ptr<LiveHost> host,
                                          LivePrincipal principal, std::optional<std::uint64_t> since,
                                          rt::BroadcastReceiver<std::string> revocations) {
  const Caller caller = caller_of(principal);
  auto frames = host->frames().subscribe_text();
  const std::vector<engine::FrameText> start = co_await start_frames(*host, since);
  for (const engine::FrameText& text : start) {
    if (!visible(*host, caller, *text)) continue;
    const bool sent = co_await link->send(*text);
    if (!sent) {
      link->drop();
      co_return;
    }
  }

  auto page = link->start_reader(false);
  asio::steady_timer expiry(co_await asio::this_coro::executor);
  if (caller.deadline) expiry.expires_at(*caller.deadline);
  for (;;) {
    std::optional<LoopEvent> ready = poll_ready(caller, page, revocations, frames);
    if (!ready) {
      std::optional<asio::awaitable<TextReceived>> revoked;
      if (caller.key_id) revoked.emplace(revocations.recv());
      std::optional<asio::awaitable<void>> expired;
      if (caller.deadline) expired.emplace(wait_until(expiry));
      ready = co_await rt::select_random(page.recv(), std::move(revoked), std::move(expired), frames.recv());
    }
    LoopEvent& event = *ready;

    if (event.index() == 0) break;  // the client left; its text is never read
    if (event.index() == 1) {
      const TextReceived& got = std::get<1>(event);
      if (got && **got != *caller.key_id) continue;
      co_await link->close(4401, "key revoked");
      break;
    }
    if (event.index() == 2) {
      co_await link->close(4401, "key expired");
      break;
    }
    TextReceived& got = std::get<3>(event);
    if (!got) {
      if (got.error().kind != rt::BroadcastRecvError::Kind::lagged) break;
      const engine::FrameText resync = engine::frame_resync(got.error().missed);
      const bool sent = co_await link->send(*resync);
      if (!sent) break;
      continue;
    }
    if (!visible(*host, caller, **got)) continue;
    const engine::FrameText text = *got;
    const bool sent = co_await link->send(*text);
    if (!sent) break;
  }
  link->drop();
}

asio::awaitable<void> accept_and_run(std::shared_ptr<WsLink> link, std::shared_ptr<LiveHost> host,
                                     http::request<http::string_body> request, LiveAdmission admission) {
  const bool accepted = co_await link->accept(std::move(request));
  if (!accepted) co_return;
  co_await live_socket_session(std::move(link), std::move(host), std::move(admission.principal), admission.since,
                               std::move(admission.revocations));
}

}  // namespace

asio::awaitable<void> open_live_socket(asio::ip::tcp::socket socket, http::request<http::string_body> request,
                                       std::optional<asio::ip::address> peer, std::shared_ptr<LiveGate> gate,
                                       std::shared_ptr<LiveHost> host) {
  if (!detail::is_websocket_opening(request)) {
    co_await detail::refuse_bad_opening(std::move(socket), std::move(request));
    co_return;
  }
  LiveRequest info;
  if (auto it = request.find(http::field::authorization); it != request.end()) {
    info.authorization = std::string(it->value());
  }
  info.has_origin = request.find(http::field::origin) != request.end();
  info.query = detail::raw_query(request.target());
  info.peer = peer;
  auto admitted = co_await admit_live_socket(*gate, std::move(info));
  if (!admitted) {
    co_await detail::answer_error(std::move(socket), request, admitted.error());
    co_return;
  }
  auto link = std::make_shared<WsLink>(detail::onto_strand(std::move(socket)));
  link->configure();
  // The session runs on the connection's strand, beside its reader.
  auto run = accept_and_run(link, std::move(host), std::move(request), std::move(*admitted));
  co_await asio::co_spawn(link->ws().get_executor(), std::move(run), asio::use_awaitable);
}

}  // namespace qv::server
