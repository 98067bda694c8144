#pragma once
// Handing an event to the event pipeline as if a platform had delivered it (test and
// replayed events, and the engine's other senders). Await on the runtime.
#include <boost/asio/awaitable.hpp>

#include "qv/core/events/event.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"
#include "qv/rt/mpsc.hpp"

namespace qv::engine {

inline constexpr std::string_view kEngineShuttingDown = "the engine is shutting down";

// Waits for a free place (first come, first served, no time limit) and queues the event
// behind those already queued. A closed channel drops it: 422 "unavailable".
[[nodiscard]] boost::asio::awaitable<Result<void, EngineError>> send_to_worker(rt::MpscSender<Event> tx, Event event);

}  // namespace qv::engine
