#pragma once
// Counting a timeout against a viewer, for the viewer card. Best effort: a failed write
// is logged and never reaches the moderation that caused it. Await on the async runtime.
#include <boost/asio/awaitable.hpp>
#include <string>

#include "qv/core/events/platform.hpp"
#include "qv/engine/engine.hpp"

namespace qv::engine {

// Adds one to the stored timeouts of (platform, user id) and waits for the write. A
// viewer without a stored identity changes nothing and is no error; a failure is
// logged at warn level "couldn't count a timeout" with field `err`.
[[nodiscard]] boost::asio::awaitable<void> count_timeout(Engine engine, Platform platform, std::string user_id);

}  // namespace qv::engine
