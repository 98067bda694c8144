#include "qv/store/alerts/alert_queue_state.hpp"

#include <string>
#include <utility>

#include "qv/json/read.hpp"

namespace qv::store {

Result<void, StoreError> save_alert_queue(Db& db, const alerts::AlertQueue& state) {
  const std::string document = json::write_text(state);
  return db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    QV_TRY(c.execute(
        "INSERT INTO alert_queue(id, state) VALUES (1, ?1) ON CONFLICT(id) DO UPDATE SET state = excluded.state",
        {document}));
    return {};
  });
}

Result<std::optional<alerts::AlertQueue>, StoreError> load_alert_queue(Db& db) {
  using Out = std::optional<alerts::AlertQueue>;
  auto text = db.read_connection([](Connection& c) -> Result<std::optional<std::string>, StoreError> {
    auto row = QV_TRY(c.query_row("SELECT state FROM alert_queue WHERE id = 1"));
    if (!row) return std::optional<std::string>();
    return std::optional<std::string>(QV_TRY(row->text(0)));
  });
  if (!text) return fail(std::move(text).error());
  if (!*text) return Out();
  auto state = json::read_text<alerts::AlertQueue>(**text);
  if (!state) return fail(StoreError::Damaged{"alert queue", state.error().text()});
  return Out(std::move(*state));
}

}  // namespace qv::store
