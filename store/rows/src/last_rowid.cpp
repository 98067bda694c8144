#include "qv/store/rows/last_rowid.hpp"

#include <sqlite3.h>

namespace qv::store {

std::int64_t last_insert_rowid(const Connection& conn) { return sqlite3_last_insert_rowid(conn.handle()); }

}  // namespace qv::store
