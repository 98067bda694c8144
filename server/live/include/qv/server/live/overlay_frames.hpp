#pragma once
// The overlay socket's own frames: the snapshot a page starts from, and what happens to
// the frames a page sends (hello, visibility, and the alert acknowledgements that move
// the engine's alert queue on). Coroutines on the async runtime.
#include <string>

#include <boost/asio/awaitable.hpp>

#include "qv/core/designs/overlay.hpp"
#include "qv/engine/frames/frame_text.hpp"
#include "qv/server/live/overlay_host.hpp"

namespace qv::server {

// The "snapshot" frame, numbered with the last sequence number handed out. A snapshot
// that can't be built is sent as {"overlay":null,"state":{}}. Test pages get no real
// events, chat, labels, credits or highlight.
[[nodiscard]] boost::asio::awaitable<engine::FrameText> overlay_snapshot_frame(OverlayHost& host,
                                                                               designs::Overlay overlay, bool test);

// One text message from a live-mode page. Never fails; the session goes on.
[[nodiscard]] boost::asio::awaitable<void> handle_overlay_frame(OverlayHost& host, designs::Overlay overlay,
                                                                std::string text);

}  // namespace qv::server
