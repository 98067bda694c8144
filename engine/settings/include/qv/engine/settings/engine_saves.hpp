#pragma once
// Saves awaited from coroutines on the runtime for the counter and stream-information
// routes: the value is copied, then written whole on the blocking pool.
#include <memory>
#include <string_view>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "qv/core/bot/counter.hpp"
#include "qv/core/settings/saved_stream_info.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"

namespace qv::engine {

inline constexpr std::string_view kStreamInfoKey = "stream_info";

// The caller holds the configuration lock from building the value until the save has
// returned. The caller's value is never changed.
[[nodiscard]] boost::asio::awaitable<Result<void, EngineError>> save_counters(std::shared_ptr<store::Db> db,
                                                                               std::vector<bot::CounterDef> counters);
[[nodiscard]] boost::asio::awaitable<Result<void, EngineError>> save_stream_info_presets(
    std::shared_ptr<store::Db> db, settings::Saved saved);

}  // namespace qv::engine
