#pragma once
// The end credits the credits route, the overlay snapshot and the overlay push show.
// While a session runs they are the live roll; after a restart, with nothing live, the
// roll of the last stream is rebuilt from the stored events (never stored itself).
// Await on the async runtime; the pipeline state's read lock is held only to copy.
#include <boost/asio/awaitable.hpp>

#include "qv/core/show/credits.hpp"
#include "qv/engine/engine.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"

namespace qv::engine {

// The moderators a rebuilt roll lists at most.
inline constexpr std::uint64_t kCreditsModsLimit = 200;

// The live roll when the session has a start, a list holds someone or any platform is
// live. Otherwise the last stream's roll from its `stream_online` to its last
// `stream_offline` (inclusive), with the moderators who chatted in it sorted by name
// regardless of ASCII case; empty without a `started_at` when no stream ever went
// online. Store failures come back as EngineError::Store (Internal for a failed job).
[[nodiscard]] boost::asio::awaitable<Result<show::Credits, EngineError>> credits(Engine engine);

}  // namespace qv::engine
