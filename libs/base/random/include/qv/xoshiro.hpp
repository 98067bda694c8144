#pragma once
// xoshiro256**: a fast generator for spreading retry waits and similar. Not for
// anything a guess could harm; use os_random for that.
#include <array>
#include <cstdint>

namespace qv {

// One generator belongs to one thread at a time.
class Xoshiro256StarStar {
 public:
  // The state is taken as is; it must not be all zero.
  explicit Xoshiro256StarStar(const std::array<std::uint64_t, 4>& state) noexcept : s_(state) {}

  // A state spread from one 64-bit seed by SplitMix64, as the authors advise.
  [[nodiscard]] static Xoshiro256StarStar from_seed(std::uint64_t seed) noexcept;

  [[nodiscard]] std::uint64_t next_u64() noexcept;

  // Uniform in [0, 1), from the top 53 bits.
  [[nodiscard]] double next_unit() noexcept;

 private:
  std::array<std::uint64_t, 4> s_;
};

// The calling thread's own generator, seeded from the OS on first use.
[[nodiscard]] std::uint64_t fast_random_u64() noexcept;
[[nodiscard]] double fast_random_unit() noexcept;

}  // namespace qv
