#pragma once
// The media clock: every media time stamp and deadline. Any thread.
#include <cstdint>

#include "qv/time/instant.hpp"

namespace qv {

// Nanoseconds on the monotonic clock since a process-wide start fixed at first use,
// plus 1,000,000,000 (so 0 never appears as a time stamp).
[[nodiscard]] std::uint64_t media_clock_now();

// The media-clock reading at `now` for a given start; exactly 1e9 when `now` is before it.
[[nodiscard]] std::uint64_t media_clock_at(Instant start, Instant now);

}  // namespace qv
