#pragma once
// The planned streams as the schedule reminder task and the creator links read them:
// earliest start first, equal starts in stored order; no row is an empty list, a stored
// value that doesn't read is an error (the row is left as it is). Logs nothing; callers
// log and go on. A coroutine on the async runtime; the read runs on the blocking pool.
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "qv/engine/engine.hpp"
#include "qv/engine/methods/schedule.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"

namespace qv::engine {

[[nodiscard]] boost::asio::awaitable<Result<std::vector<ScheduledStream>, EngineError>> load_schedule(Engine engine);

}  // namespace qv::engine
