#include <qv/xoshiro.hpp>

#include <qv/os_random.hpp>

#include <time.h>

#include <cstring>

namespace qv {
namespace {

constexpr std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

constexpr std::uint64_t splitmix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
  z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
  return z ^ (z >> 31);
}

// Jitter must work even without OS randomness, so the clock and the thread's
// own address stand in for a seed then.
Xoshiro256StarStar seeded_generator() {
  std::array<std::uint8_t, 32> bytes{};
  if (try_fill_os_random(bytes)) {
    std::array<std::uint64_t, 4> state{};
    std::memcpy(state.data(), bytes.data(), bytes.size());
    if ((state[0] | state[1] | state[2] | state[3]) != 0) return Xoshiro256StarStar(state);
  }
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  const auto seed = static_cast<std::uint64_t>(ts.tv_sec) * 1'000'000'000u + static_cast<std::uint64_t>(ts.tv_nsec);
  return Xoshiro256StarStar::from_seed(seed ^ reinterpret_cast<std::uintptr_t>(&ts));
}

Xoshiro256StarStar& thread_generator() {
  thread_local Xoshiro256StarStar generator = seeded_generator();
  return generator;
}

}  // namespace

Xoshiro256StarStar Xoshiro256StarStar::from_seed(std::uint64_t seed) noexcept {
  std::array<std::uint64_t, 4> state{};
  for (auto& word : state) word = splitmix64(seed);
  return Xoshiro256StarStar(state);
}

std::uint64_t Xoshiro256StarStar::next_u64() noexcept {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

double Xoshiro256StarStar::next_unit() noexcept { return static_cast<double>(next_u64() >> 11) * 0x1.0p-53; }

std::uint64_t fast_random_u64() noexcept { return thread_generator().next_u64(); }

double fast_random_unit() noexcept { return thread_generator().next_unit(); }

}  // namespace qv
