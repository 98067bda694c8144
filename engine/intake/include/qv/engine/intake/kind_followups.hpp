#pragma once
// The intake's steps for stored events other than chat messages: the channel totals,
// then the kind's own step (deletions and clears, reversals, stream on and off line).
// Runs on the pipeline task.
#include <boost/asio/awaitable.hpp>

#include "qv/core/events/event.hpp"
#include "qv/engine/intake/followup_context.hpp"

namespace qv::engine {

[[nodiscard]] boost::asio::awaitable<void> run_kind_followups(FollowupContext context, Event event);

}  // namespace qv::engine
