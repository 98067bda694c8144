#include "qv/time/media_clock.hpp"

namespace qv {

namespace {
constexpr std::uint64_t kMediaOffset = 1'000'000'000;
}

std::uint64_t media_clock_at(Instant start, Instant now) {
  const auto ns = static_cast<std::uint64_t>(now.since(start).count());
  return ns > UINT64_MAX - kMediaOffset ? UINT64_MAX : ns + kMediaOffset;
}

std::uint64_t media_clock_now() {
  static const Instant start = Instant::now();
  return media_clock_at(start, Instant::now());
}

}  // namespace qv
