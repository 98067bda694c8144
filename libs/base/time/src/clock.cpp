#include "qv/time/clock.hpp"

#include <ctime>

#include "qv/time/wall.hpp"

namespace qv {

Instant Instant::now() {
  std::timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return Instant::from_nanos(static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec);
}

namespace {

class RealClock final : public Clock {
 public:
  [[nodiscard]] Instant now() const override { return Instant::now(); }
  [[nodiscard]] std::int64_t now_ms() const override { return qv::now_ms(); }
};

}  // namespace

const Clock& real_clock() {
  static const RealClock clock;
  return clock;
}

}  // namespace qv
