#include "qv/engine/features/random_seed.hpp"

#include "qv/os_random.hpp"
#include "qv/time/wall.hpp"

namespace qv::engine {

std::uint64_t clock_seed(std::int64_t now_ms) {
  constexpr std::uint64_t kPcgMultiplier = 6364136223846793005ULL;
  if (now_ms <= 0) return 0;
  return static_cast<std::uint64_t>(now_ms) * kPcgMultiplier;
}

std::uint64_t random_seed() {
  if (auto seed = os_random_u64()) return *seed;
  return clock_seed(now_ms());
}

}  // namespace qv::engine
