#pragma once
// Runs one statement whose number of parameters is only known at run time.
#include <cstdint>
#include <string_view>
#include <vector>

#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/connection.hpp"

namespace qv::store {

// Binds ?1 … ?N from `params` in order and steps to the end; the rows changed.
[[nodiscard]] Result<std::uint64_t, StoreError> execute_bound(Connection& conn, std::string_view sql,
                                                              const std::vector<SqlParam>& params);

}  // namespace qv::store
