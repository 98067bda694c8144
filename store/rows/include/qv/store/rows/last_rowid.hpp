#pragma once
// The row id of the connection's latest successful INSERT, for tables whose key SQLite
// assigns (events.seq, markers.id). Read it inside the transaction that inserted.
#include <cstdint>

#include "qv/store/connection.hpp"

namespace qv::store {

[[nodiscard]] std::int64_t last_insert_rowid(const Connection& conn);

}  // namespace qv::store
