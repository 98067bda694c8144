#pragma once
// The retry every durable file operation shares: an operation the OS reports as busy
// (EBUSY) or as would-block (EAGAIN) is tried again after 15 ms, doubling each time, at
// most eight attempts in all. Any thread; holds no state.
#include <chrono>
#include <functional>
#include <system_error>
#include <utility>

#include "qv/result.hpp"

namespace qv::store {

inline constexpr int kBusyAttempts = 8;
inline constexpr std::chrono::milliseconds kFirstBusyWait{15};

// Sleeps for the given time on the monotonic clock. Tests pass their own to record waits.
using BusySleep = std::function<void(std::chrono::milliseconds)>;

void sleep_monotonic(std::chrono::milliseconds wait);

[[nodiscard]] bool is_busy_error(const std::error_code& ec);

// Runs `op` (returning Result<T, std::error_code>) until it succeeds, fails with a
// non-busy error, or has been tried eight times; the last result is final.
template <class Op>
[[nodiscard]] auto retry_busy(Op&& op, const BusySleep& sleep = sleep_monotonic) {
  auto wait = kFirstBusyWait;
  for (int attempt = 1;; ++attempt) {
    auto r = op();
    if (r || attempt == kBusyAttempts || !is_busy_error(r.error())) return r;
    sleep(wait);
    wait *= 2;
  }
}

}  // namespace qv::store
