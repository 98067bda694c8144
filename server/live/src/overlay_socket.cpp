#include "qv/server/live/overlay_socket.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <variant>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "log_target.hpp"
#include "qv/engine/frames/frame_builders.hpp"
#include "qv/json/parse.hpp"
#include "qv/log.hpp"
#include "qv/rt/select_random.hpp"
#include "qv/server/live/overlay_frames.hpp"
#include "qv/server/live/overlay_target.hpp"
#include "qv/server/live/socket_query.hpp"
#include "ws_link.hpp"

namespace qv::server {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using detail::WsLink;

namespace {

using FrameReceived = rt::BroadcastReceiver<engine::LiveFrame>::Received;

constexpr std::chrono::seconds kPreviewPeriod{6};

// Tells the page its overlay is gone, then closes. Failures are ignored.
asio::awaitable<void> close_revoked_socket(WsLink& link) {
  static const engine::FrameText revoked = engine::frame(std::uint64_t{0}, "revoked", json::Value(json::Object{}));
  const bool sent = co_await link.send(*revoked);
  (void)sent;
  co_await link.close(4404, "revoked");
}

// The overlay as stored now; none once it is gone (the socket is then closed). A failed
// lookup keeps serving the overlay as it was.
asio::awaitable<std::optional<designs::Overlay>> reread_overlay(WsLink& link, OverlayHost& host,
                                                                designs::Overlay overlay) {
  auto found = co_await host.overlay_by_token(overlay.token);
  if (!found) {
    log::warn(kWsLogTarget, "couldn't re-read an overlay", {{"error", found.error().text()}});
    co_return overlay;
  }
  if (!*found) {
    co_await close_revoked_socket(link);
    co_return std::nullopt;
  }
  co_return std::move(**found);
}

bool is_revoked_frame(const std::string& text) {
  auto parsed = json::parse(text);
  if (!parsed || parsed->as_object() == nullptr) return false;
  const json::Value* type = parsed->find("type");
  const std::string* name = type == nullptr ? nullptr : type->as_string();
  return name != nullptr && *name == "revoked";
}

// A frame addressed to this overlay by id: the overlay is re-read first, so new widgets
// take effect for the next frame. False ends the session.
asio::awaitable<bool> forward_to_overlay(WsLink& link, OverlayHost& host, designs::Overlay& overlay,
                                         const engine::LiveFrame& frame) {
  if (is_revoked_frame(*frame.text)) {
    co_await close_revoked_socket(link);
    co_return false;
  }
  auto fresh = co_await reread_overlay(link, host, overlay);
  if (!fresh) co_return false;
  overlay = std::move(*fresh);
  const bool sent = co_await link.send(*frame.text);
  co_return sent;
}

asio::awaitable<bool> send_snapshot(WsLink& link, OverlayHost& host, const designs::Overlay& overlay, bool test) {
  const engine::FrameText text = co_await overlay_snapshot_frame(host, overlay, test);
  const bool sent = co_await link.send(*text);
  co_return sent;
}

asio::awaitable<void> live_mode(WsLink& link, OverlayHost& host, designs::Overlay overlay,
                                rt::BroadcastReceiver<engine::LiveFrame>& frames,
                                rt::MpscReceiver<detail::PageMessage>& page) {
  for (;;) {
    auto event = co_await rt::select_random(frames.recv(), page.recv());
    if (event.index() == 1) {
      auto& message = std::get<1>(event);
      if (!message) co_return;
      co_await handle_overlay_frame(host, overlay, std::move(message->text));
      continue;
    }
    FrameReceived& got = std::get<0>(event);
    if (!got) {
      if (got.error().kind != rt::BroadcastRecvError::Kind::lagged) co_return;
      // Lost frames are never replayed: the page starts again from a fresh snapshot.
      auto fresh = co_await reread_overlay(link, host, overlay);
      if (!fresh) co_return;
      overlay = std::move(*fresh);
      const bool sent = co_await send_snapshot(link, host, overlay, false);
      if (!sent) co_return;
      continue;
    }
    const engine::LiveFrame& frame = **got;
    if (!overlay_matches_target(overlay, frame.target)) continue;
    if (std::holds_alternative<engine::target::Overlay>(frame.target)) {
      const bool forwarded = co_await forward_to_overlay(link, host, overlay, frame);
      if (!forwarded) co_return;
      continue;
    }
    const bool sent = co_await link.send(*frame.text);
    if (!sent) co_return;
  }
}

asio::awaitable<void> wait_until(asio::steady_timer& timer) { co_await timer.async_wait(asio::use_awaitable); }

// Sends one preview to this page only. False when a send failed.
asio::awaitable<bool> send_preview(WsLink& link, OverlayHost& host, std::uint64_t n) {
  PreviewEvent preview = co_await host.preview_event(n);
  const engine::FrameText event = engine::frame_event(std::nullopt, preview.event);
  const bool sent = co_await link.send(*event);
  if (!sent) co_return false;
  if (!preview.alert) co_return true;
  const std::uint64_t seq = host.frames().next_frame_seq();
  const engine::FrameText alert = engine::frame(seq, "alert", *preview.alert);
  const bool alert_sent = co_await link.send(*alert);
  co_return alert_sent;
}

asio::awaitable<void> test_mode(WsLink& link, OverlayHost& host, designs::Overlay overlay,
                                rt::BroadcastReceiver<engine::LiveFrame>& frames,
                                rt::MpscReceiver<detail::PageMessage>& page) {
  asio::steady_timer tick(co_await asio::this_coro::executor);
  auto next_tick = std::chrono::steady_clock::now();
  std::uint64_t previews = 0;
  for (;;) {
    tick.expires_at(next_tick);
    auto event = co_await rt::select_random(page.recv(), wait_until(tick), frames.recv());
    if (event.index() == 0) {
      if (!std::get<0>(event)) co_return;
      continue;  // test pages' reports change nothing
    }
    if (event.index() == 1) {
      // Missed ticks follow one another without waiting.
      next_tick += kPreviewPeriod;
      const bool sent = co_await send_preview(link, host, previews++);
      if (!sent) co_return;
      continue;
    }
    FrameReceived& got = std::get<2>(event);
    if (!got) {
      if (got.error().kind != rt::BroadcastRecvError::Kind::lagged) co_return;
      auto fresh = co_await reread_overlay(link, host, overlay);
      if (!fresh) co_return;
      overlay = std::move(*fresh);
      continue;
    }
    const engine::LiveFrame& frame = **got;
    const bool links_state =
        std::holds_alternative<engine::target::All>(frame.target) && is_links_state_frame(*frame.text);
    const auto* to = std::get_if<engine::target::Overlay>(&frame.target);
    if (!links_state && (to == nullptr || to->id != overlay.id)) continue;
    const bool forwarded = co_await forward_to_overlay(link, host, overlay, frame);
    if (!forwarded) co_return;
  }
}

asio::awaitable<void> overlay_socket_session(std::shared_ptr<WsLink> link, std::shared_ptr<OverlayHost> host,
                                             designs::Overlay overlay, bool test) {
  // Subscribed before the snapshot, so frames published meanwhile follow it.
  auto frames = host->frames().subscribe();
  const bool sent = co_await send_snapshot(*link, *host, overlay, test);
  if (sent) {
    auto page = link->start_reader(!test);
    if (test) {
      co_await test_mode(*link, *host, std::move(overlay), frames, page);
    } else {
      co_await live_mode(*link, *host, std::move(overlay), frames, page);
    }
  }
  link->drop();
}

asio::awaitable<void> accept_and_run(std::shared_ptr<WsLink> link, std::shared_ptr<OverlayHost> host,
                                     http::request<http::string_body> request, std::optional<designs::Overlay> overlay,
                                     bool test) {
  const bool accepted = co_await link->accept(std::move(request));
  if (!accepted) co_return;
  if (!overlay) {
    co_await link->close(4404, "overlay not found");
    link->drop();
    co_return;
  }
  co_await overlay_socket_session(std::move(link), std::move(host), std::move(*overlay), test);
}

}  // namespace

asio::awaitable<void> open_overlay_socket(asio::ip::tcp::socket socket, http::request<http::string_body> request,
                                          std::string token, std::shared_ptr<OverlayHost> host) {
  if (!detail::is_websocket_opening(request)) {
    co_await detail::refuse_bad_opening(std::move(socket), std::move(request));
    co_return;
  }
  auto found = co_await host->overlay_by_token(std::move(token));
  if (!found) {
    const ApiError error = ApiError::from_engine_error(found.error());
    co_await detail::answer_error(std::move(socket), request, error);
    co_return;
  }
  const std::optional<std::string> query = detail::raw_query(request.target());
  const bool test = query_param(query, "test").has_value();
  auto link = std::make_shared<WsLink>(detail::onto_strand(std::move(socket)));
  link->configure();
  auto run = accept_and_run(link, std::move(host), std::move(request), std::move(*found), test);
  co_await asio::co_spawn(link->ws().get_executor(), std::move(run), asio::use_awaitable);
}

}  // namespace qv::server
