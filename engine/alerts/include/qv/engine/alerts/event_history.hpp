#pragma once
// One page of the stored event log, newest first, for the event list and the chat list
// of the moderation view. Await on the runtime; the read runs on the blocking pool.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "qv/core/events/event.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"

namespace qv::engine {

// Events below `before` (all when none), of `kinds` (every kind when empty), at most
// `limit`, leaving hidden ones out when `without_hidden`. Page backwards by passing the
// smallest seq of a page as the next `before`.
[[nodiscard]] boost::asio::awaitable<Result<std::vector<Event>, EngineError>> list_events(
    std::shared_ptr<store::Db> db, std::optional<std::int64_t> before, std::vector<std::string> kinds,
    std::uint32_t limit, bool without_hidden);

}  // namespace qv::engine
