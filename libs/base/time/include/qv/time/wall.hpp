#pragma once
// Wall-clock time as Unix milliseconds. Any thread.
#include <chrono>
#include <cstdint>
#include <ctime>

namespace qv {

// The real-time clock as Unix milliseconds: 0 before 1970, INT64_MAX when it does not fit.
[[nodiscard]] std::int64_t now_ms();

// The same rule applied to a given reading of CLOCK_REALTIME.
[[nodiscard]] std::int64_t unix_ms_from_timespec(const std::timespec& ts);
// The same rule applied to a system_clock time point.
[[nodiscard]] std::int64_t unix_ms_from(std::chrono::system_clock::time_point t);

}  // namespace qv
