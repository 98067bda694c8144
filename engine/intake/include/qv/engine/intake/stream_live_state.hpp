#pragma once
// A platform going on or off line: the live marks, the stream session (reset when the
// first platform goes live), the per-stream overlay state, the stream health record,
// and the close of the stream when the last platform ends. Runs on the pipeline task.
#include <cstdint>

#include <boost/asio/awaitable.hpp>

#include "qv/core/events/event.hpp"
#include "qv/engine/intake/followup_context.hpp"

namespace qv::engine {

// Without an active session, YouTube's chapters look back this far.
inline constexpr std::int64_t kChaptersLookBackMs = 43'200'000;

// Both use the event's `received_at` as the intake time.
[[nodiscard]] boost::asio::awaitable<void> stream_online(FollowupContext context, Event event);
[[nodiscard]] boost::asio::awaitable<void> stream_offline(FollowupContext context, Event event);

}  // namespace qv::engine
