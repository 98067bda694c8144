#pragma once
// Reading the creator's links (settings row `creator_links`). A coroutine on the async
// runtime; the read runs on the blocking pool and takes no lock.
#include <boost/asio/awaitable.hpp>

#include "qv/core/settings/creator_links.hpp"
#include "qv/engine/engine.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"

namespace qv::engine {

// The empty record when there is no row. A stored value that doesn't read fails with
// EngineError::Store rather than passing for empty links, so a save can't overwrite it.
[[nodiscard]] boost::asio::awaitable<Result<settings::CreatorLinks, EngineError>> creator_links(Engine engine);

}  // namespace qv::engine
