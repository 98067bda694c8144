#pragma once
// The recap of one stream: the running one, the last one that went online, or the one
// that started at a given time. Gathered again on every call, never stored. Await on the
// async runtime; the pipeline state's read lock is held only to copy the tally.
#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <optional>

#include "qv/core/show/recap.hpp"
#include "qv/engine/engine.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"

namespace qv::engine {

// The running session's figures; they stand in for the counted ones when the recap is
// about that session.
using RecapLiveFigures = show::RecapTotals;

// Top chatters a recap lists.
inline constexpr std::uint32_t kRecapTopChatters = 10;

// `since` picks the stream by its start; without it the running session's start, else
// the start of the last stream that went online. No end while any platform is live.
// Any `since` is taken as given (the route checks it). Store failures come back as
// EngineError::Store (Internal for a failed job); no partial recap.
[[nodiscard]] boost::asio::awaitable<Result<show::Recap, EngineError>> recap(Engine engine,
                                                                             std::optional<std::int64_t> since);

}  // namespace qv::engine
