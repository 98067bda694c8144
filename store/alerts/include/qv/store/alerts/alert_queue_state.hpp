#pragma once
// The saved alert queue: one JSON document in the single row of alert_queue, replaced
// whole by each save and read once at start. Blocking; any thread (normally the
// blocking pool).
#include <optional>

#include "qv/core/alerts/alert_queue.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"

namespace qv::store {

[[nodiscard]] Result<void, StoreError> save_alert_queue(Db& db, const alerts::AlertQueue& state);
// None when nothing was saved; Damaged("alert queue") when the stored text doesn't read.
[[nodiscard]] Result<std::optional<alerts::AlertQueue>, StoreError> load_alert_queue(Db& db);

}  // namespace qv::store
