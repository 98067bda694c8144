#pragma once
// The one error every relay-backed feature reports when the relay can't be reached or
// answers with something unreadable. Plain values; any thread.
#include <string>

#include "qv/errors/api_error.hpp"

namespace qv::engine {

// 502 relay_unreachable with the client's error text as the cause.
[[nodiscard]] ApiError relay_unreachable_error(std::string client_error);
// The same record for an answer whose body isn't what the caller expects.
[[nodiscard]] ApiError relay_unreadable_answer_error();

}  // namespace qv::engine
