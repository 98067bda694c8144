#pragma once
// Which overlays a numbered frame reaches. Pure; any thread.
#include "qv/core/designs/overlay.hpp"
#include "qv/engine/frames/frame_target.hpp"

namespace qv::server {

// Forms: every overlay; chat (chat or emote_wall widget); alerts (alerts or events
// widget); one overlay by id; one widget kind; sound layers.
using OverlayTarget = engine::FrameTarget;

[[nodiscard]] bool overlay_matches_target(const designs::Overlay& overlay, const OverlayTarget& target);

}  // namespace qv::server
