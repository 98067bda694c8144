#pragma once
// What an event becomes for the show once it passed the chat checks: a moment (and its
// stream marker), a chat-spike marker, the BRB scene for an ad break, the studio's scene
// rules. Runs on the pipeline task; the scene tasks run on their own.
#include <cstdint>

#include <boost/asio/awaitable.hpp>

#include "qv/core/events/event.hpp"
#include "qv/engine/intake/followup_context.hpp"

namespace qv::engine {

inline constexpr std::uint32_t kAdBreakBrbMinS = 15;
inline constexpr std::uint32_t kAdBreakBrbMaxS = 600;

// How long the BRB scene stays for an ad of `seconds`.
[[nodiscard]] std::uint32_t ad_break_brb_seconds(std::uint32_t seconds);

// `first_chatter`: the chat pipeline classed the sender as a first-time chatter.
[[nodiscard]] boost::asio::awaitable<void> show_followups(FollowupContext context, Event event, bool first_chatter);

}  // namespace qv::engine
