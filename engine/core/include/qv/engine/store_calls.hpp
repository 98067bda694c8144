#pragma once
// The engine's one-call store reads (and the design insert) that several routes and
// engine methods share. Each runs its store operation through Engine::with_db on the
// blocking pool; none takes an engine lock, publishes or logs. Await on the runtime.
#include <cstdint>
#include <optional>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "qv/core/alerts/alert_rule.hpp"
#include "qv/core/bot/auto_reply.hpp"
#include "qv/core/bot/command.hpp"
#include "qv/core/bot/goal.hpp"
#include "qv/core/bot/timer.hpp"
#include "qv/core/designs/design.hpp"
#include "qv/engine/engine.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"
#include "qv/store/accounts/store_installs.hpp"

namespace qv::engine {

template <class T>
using EngineCall = boost::asio::awaitable<Result<T, EngineError>>;

// Insertion order.
[[nodiscard]] EngineCall<std::vector<bot::Goal>> list_goals(Engine engine);
// Position, then id; a table never seeded gets the built-in rules first.
[[nodiscard]] EngineCall<std::vector<alerts::AlertRule>> list_alert_rules(Engine engine);
// Most recently updated first, then id.
[[nodiscard]] EngineCall<std::vector<designs::Design>> list_designs(Engine engine);
// Insertion order.
[[nodiscard]] EngineCall<std::vector<bot::Timer>> list_timers(Engine engine);
// Insertion order.
[[nodiscard]] EngineCall<std::vector<bot::Command>> list_commands(Engine engine);
// Position, then insertion.
[[nodiscard]] EngineCall<std::vector<bot::AutoReply>> list_autoreplies(Engine engine);
// Most recently updated first, then item id.
[[nodiscard]] EngineCall<std::vector<store::StoreInstallRecord>> list_store_installs(Engine engine);
[[nodiscard]] EngineCall<std::optional<store::StoreUndoSummary>> latest_store_undo(Engine engine);
// The start of the newest live stream the log knows of.
[[nodiscard]] EngineCall<std::optional<std::int64_t>> last_stream_started_at(Engine engine);
// A built-in design is refused with the store's conflict error; nothing is written then.
[[nodiscard]] EngineCall<designs::Design> insert_design(Engine engine, designs::Design design);

}  // namespace qv::engine
