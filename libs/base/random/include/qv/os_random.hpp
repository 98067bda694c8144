#pragma once
// The operating system's cryptographically secure random source: getrandom,
// or /dev/urandom where the kernel lacks it. Any thread.
#include <qv/bytes.hpp>
#include <qv/result.hpp>

#include <cstdint>
#include <span>
#include <string_view>
#include <system_error>

namespace qv {

// What a caller that can't go on without randomness reports.
inline constexpr std::string_view kOsRandomUnavailable = "the OS random number generator is unavailable";

// Fills the whole buffer, repeating interrupted calls and continuing short reads.
// Stops the process with "the OS random number generator is unavailable: {error}"
// when the system can't deliver; for tokens and ids that must exist.
void fill_os_random(std::span<std::uint8_t> out);

// The same, but hands the system's error back for callers that can go on without.
[[nodiscard]] Result<void, std::error_code> try_fill_os_random(std::span<std::uint8_t> out);

// Eight random bytes as one number.
[[nodiscard]] Result<std::uint64_t, std::error_code> os_random_u64();

// A uniform draw from 0 to bound - 1 without modulo bias: values at or above the
// largest multiple of bound that fits are drawn again. bound must be at least 1.
[[nodiscard]] Result<std::uint64_t, std::error_code> os_random_below(std::uint64_t bound);

}  // namespace qv
