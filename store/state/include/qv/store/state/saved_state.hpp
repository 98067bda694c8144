#pragma once
// The engine's starting state read back from the database: the bot's stored records and
// the alert queue. Run at engine start and again after an import has been applied.
// Blocking: call it on the blocking pool, never on the async runtime's threads.
#include "qv/core/alerts/alert_queue.hpp"
#include "qv/core/bot/bot_state.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"

namespace qv::store {

struct LoadedState {
  bot::BotState bot;
  alerts::AlertQueue alert_queue;  // a fresh queue when none was saved
};

// Each source is read by its own query, in a fixed order; the first failure ends the
// load with its error and nothing read is returned. Its only write is the one-time
// storing of the default alert rules on a database that never had any.
[[nodiscard]] Result<LoadedState, StoreError> load_saved_state(Db& db);

}  // namespace qv::store
