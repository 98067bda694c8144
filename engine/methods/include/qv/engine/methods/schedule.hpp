#pragma once
// The planned streams (settings row `schedule`): read sorted by start, saved whole.
// Neither call takes the configuration lock; an edit holds it around its read and save.
// Coroutines on the async runtime; the store work runs on the blocking pool.
#include <boost/asio/awaitable.hpp>
#include <vector>

#include "qv/core/diagnostics/stored_trees.hpp"
#include "qv/engine/engine.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"

namespace qv::engine {

using ScheduledStream = diagnostics::ScheduledStream;

// Earliest start first; equal starts keep their stored order. No row is an empty list;
// a stored value that doesn't read is EngineError::Store with the JSON error.
[[nodiscard]] boost::asio::awaitable<Result<std::vector<ScheduledStream>, EngineError>> schedule(Engine engine);

// Replaces the stored list with `streams`, in their order.
[[nodiscard]] boost::asio::awaitable<Result<void, EngineError>> save_schedule(Engine engine,
                                                                              std::vector<ScheduledStream> streams);

}  // namespace qv::engine
