#include "qv/time/wall.hpp"

#include <cstdint>

namespace qv {

std::int64_t unix_ms_from_timespec(const std::timespec& ts) {
  if (ts.tv_sec < 0) return 0;
  std::int64_t ms = 0;
  if (__builtin_mul_overflow(static_cast<std::int64_t>(ts.tv_sec), std::int64_t{1000}, &ms)) return INT64_MAX;
  if (__builtin_add_overflow(ms, static_cast<std::int64_t>(ts.tv_nsec / 1'000'000), &ms)) return INT64_MAX;
  return ms;
}

std::int64_t unix_ms_from(std::chrono::system_clock::time_point t) {
  using namespace std::chrono;
  const auto ns = duration_cast<nanoseconds>(t.time_since_epoch()).count();
  if (ns < 0) return 0;
  return ns / 1'000'000;
}

std::int64_t now_ms() {
  std::timespec ts{};
  if (clock_gettime(CLOCK_REALTIME, &ts) != 0) return 0;
  return unix_ms_from_timespec(ts);
}

}  // namespace qv
