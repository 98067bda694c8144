#include "qv/engine/features/counter_change.hpp"

#include <algorithm>
#include <limits>
#include <optional>

#include "qv/store/connection.hpp"
#include "saturating.hpp"

namespace qv::engine {

namespace {

std::int64_t next_value(std::int64_t current, CounterChange change) {
  using K = CounterChange::Kind;
  std::int64_t v = current;
  switch (change.kind) {
    case K::Reset:
      return 0;
    case K::Keep:
      break;
    case K::Add:
      v = saturating_add(current, change.amount);
      break;
    case K::Set:
      v = change.amount;
      break;
  }
  return std::clamp(v, -COUNTER_LIMIT, COUNTER_LIMIT);
}

}  // namespace

Result<std::int64_t, StoreError> change_counter_row(store::Db& db, std::string_view name, CounterChange change) {
  return db.write_transaction([&](store::Connection& c) -> Result<std::int64_t, StoreError> {
    auto row = QV_TRY(c.query_row("SELECT value FROM counters WHERE name = ?1", {name}));
    std::int64_t current = 0;
    if (row) current = QV_TRY(row->int64(0));
    const std::int64_t value = next_value(current, change);
    QV_TRY(c.execute(
        "INSERT INTO counters(name, value) VALUES (?1, ?2) ON CONFLICT(name) DO UPDATE SET value = excluded.value",
        {name, value}));
    return value;
  });
}

}  // namespace qv::engine
