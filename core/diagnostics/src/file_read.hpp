#pragma once
// Bounded reads of the two diagnostics collectors. Blocking.
#include <cstdint>
#include <string>

namespace qv::diagnostics::detail {

// Reads up to `max` bytes from the descriptor's current position; false when a read fails.
[[nodiscard]] bool read_at_most(int fd, std::uint64_t max, std::string& out);

}  // namespace qv::diagnostics::detail
