#pragma once
// A clock that code takes by reference so tests can move time. Both clocks here may be
// read from any thread; ManualClock may also be set from any thread.
#include <atomic>
#include <chrono>
#include <cstdint>

#include "qv/time/instant.hpp"

namespace qv {

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic time, for timers, intervals and deadlines.
  [[nodiscard]] virtual Instant now() const = 0;
  // Wall time as Unix milliseconds, with the rules of qv::now_ms.
  [[nodiscard]] virtual std::int64_t now_ms() const = 0;
};

// The process's real clocks.
[[nodiscard]] const Clock& real_clock();

// A clock that moves only when told to.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(Instant start = Instant::from_nanos(1'000'000'000),
                       std::int64_t wall_ms = 1'700'000'000'000)
      : ns_(start.nanos()), wall_ms_(wall_ms) {}

  [[nodiscard]] Instant now() const override { return Instant::from_nanos(ns_.load()); }
  [[nodiscard]] std::int64_t now_ms() const override { return wall_ms_.load(); }

  // Moves both the monotonic and the wall time forward (or back, for a negative step).
  void advance(std::chrono::nanoseconds d) {
    ns_ += d.count();
    wall_ms_ += std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
  }
  void set_now(Instant t) { ns_ = t.nanos(); }
  void set_now_ms(std::int64_t wall_ms) { wall_ms_ = wall_ms; }

 private:
  std::atomic<std::int64_t> ns_;
  std::atomic<std::int64_t> wall_ms_;
};

}  // namespace qv
