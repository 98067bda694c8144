#pragma once
// The active alert design: the design the settings row `alert_design` names, when it
// still loads and is an alert design. Every failure ends in no design, silently.
// Await on the runtime; the row is read on the blocking pool.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <boost/asio/awaitable.hpp>

#include "qv/core/designs/design.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"

namespace qv::engine {

inline constexpr std::string_view kAlertDesignKey = "alert_design";

// The engine's design lookup (shared list first, then the store).
using DesignLookup =
    std::function<boost::asio::awaitable<Result<std::optional<designs::Design>, EngineError>>(std::string id)>;

[[nodiscard]] boost::asio::awaitable<std::optional<designs::Design>> load_active_alert_design(
    std::shared_ptr<store::Db> db, DesignLookup get_design);

// Loads it and hands the result to `install`, which replaces the engine's copy whole
// under the configuration write lock.
boost::asio::awaitable<void> ensure_active_alert_design(std::shared_ptr<store::Db> db, DesignLookup get_design,
                                                        std::function<void(std::optional<designs::Design>)> install);

}  // namespace qv::engine
