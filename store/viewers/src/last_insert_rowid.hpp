#pragma once
// The row id of the connection's last INSERT. Only on the connection that inserted.
#include <cstdint>

#include "qv/store/connection.hpp"

namespace qv::store {

[[nodiscard]] std::int64_t last_insert_rowid(const Connection& conn);

}  // namespace qv::store
