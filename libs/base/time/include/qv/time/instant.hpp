#pragma once
// A point on the monotonic clock. Plain value; use from any thread.
#include <chrono>
#include <compare>
#include <cstdint>

namespace qv {

class Instant {
 public:
  constexpr Instant() = default;

  // The monotonic clock now (CLOCK_MONOTONIC; never goes back, unrelated to wall time).
  [[nodiscard]] static Instant now();
  [[nodiscard]] static constexpr Instant from_nanos(std::int64_t ns) { return Instant(ns); }

  [[nodiscard]] constexpr std::int64_t nanos() const { return ns_; }
  // Time from `earlier` to this instant; zero when `earlier` is later.
  [[nodiscard]] constexpr std::chrono::nanoseconds since(Instant earlier) const {
    return ns_ > earlier.ns_ ? std::chrono::nanoseconds(sat_sub(ns_, earlier.ns_))
                             : std::chrono::nanoseconds(0);
  }
  // Time since this instant on the real monotonic clock; zero for instants in the future.
  [[nodiscard]] std::chrono::nanoseconds elapsed() const { return now().since(*this); }
  // The same point for std/Asio timers.
  [[nodiscard]] std::chrono::steady_clock::time_point to_steady() const {
    return std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::nanoseconds(ns_)));
  }

  // Arithmetic saturates instead of wrapping.
  [[nodiscard]] constexpr Instant operator+(std::chrono::nanoseconds d) const {
    return Instant(sat_add(ns_, d.count()));
  }
  [[nodiscard]] constexpr Instant operator-(std::chrono::nanoseconds d) const {
    return Instant(sat_sub(ns_, d.count()));
  }
  constexpr Instant& operator+=(std::chrono::nanoseconds d) { return *this = *this + d; }
  // Signed difference.
  [[nodiscard]] constexpr std::chrono::nanoseconds operator-(Instant o) const {
    return std::chrono::nanoseconds(sat_sub(ns_, o.ns_));
  }
  constexpr auto operator<=>(const Instant&) const = default;

 private:
  constexpr explicit Instant(std::int64_t ns) : ns_(ns) {}
  static constexpr std::int64_t sat_add(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? INT64_MAX : INT64_MIN;
    return r;
  }
  static constexpr std::int64_t sat_sub(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r)) return b < 0 ? INT64_MAX : INT64_MIN;
    return r;
  }

  std::int64_t ns_ = 0;
};

}  // namespace qv
