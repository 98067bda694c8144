#pragma once
#include <qv/result.hpp>

#include <cstdint>
#include <limits>
#include <system_error>

namespace qv::detail {

// Ends the process; the OS random source is needed for every token and id.
[[noreturn]] void os_random_unavailable(std::error_code error) noexcept;

// Uniform in [0, bound) from a source of 64-bit values, drawing again at or above
// the largest multiple of bound that fits, so no value is favoured.
template <class Next>
Result<std::uint64_t, std::error_code> draw_below(std::uint64_t bound, Next&& next) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  const std::uint64_t limit = kMax - kMax % bound;
  for (;;) {
    const Result<std::uint64_t, std::error_code> r = next();
    if (!r) return r;
    if (*r < limit) return *r % bound;
  }
}

}  // namespace qv::detail
