#pragma once
// The one place every platform event ends: a bounded first-in, first-out queue that
// connectors send into (a full queue makes the sender wait, nothing is dropped), and
// the pipeline task that takes one event at a time and runs `ingest_event` on it to
// completion: stamp, drop duplicates, store, route, publish. Runs on the async runtime.
#include <cstddef>
#include <memory>
#include <utility>

#include <boost/asio/awaitable.hpp>

#include "qv/core/events/event.hpp"
#include "qv/rt/mpsc.hpp"

namespace qv::engine {

class ChatHost;

inline constexpr std::size_t kEventQueueCapacity = 4096;

using EventSender = rt::MpscSender<Event>;
using EventReceiver = rt::MpscReceiver<Event>;

[[nodiscard]] std::pair<EventSender, EventReceiver> event_channel(std::size_t capacity = kEventQueueCapacity);

// Receives and ingests events in arrival order until every sender is gone.
[[nodiscard]] boost::asio::awaitable<void> event_pipeline_task(std::shared_ptr<ChatHost> host,
                                                               EventReceiver receiver);

// One event, start to end. Never fails: each step that can fail logs and goes on.
[[nodiscard]] boost::asio::awaitable<void> ingest_event(ChatHost& host, Event event);

}  // namespace qv::engine
