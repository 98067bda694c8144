#pragma once
// The seed of the chat bot's random choices. Any thread.
#include <cstdint>

namespace qv::engine {

// Eight bytes of OS randomness; when the OS source fails, the wall clock in Unix ms
// times the PCG multiplier (wrapping), 0 before 1970.
[[nodiscard]] std::uint64_t random_seed();

// The fallback alone, for a given clock reading.
[[nodiscard]] std::uint64_t clock_seed(std::int64_t now_ms);

}  // namespace qv::engine
