#include "qv/core/studio/transitions.hpp"

#include <algorithm>

namespace qv::studio {

namespace {

constexpr std::uint64_t kDefaultMs = 300;
constexpr std::uint64_t kLongestMs = 20000;

}  // namespace

std::uint32_t named_transition_ms(std::optional<std::uint64_t> stored,
                                  std::optional<std::uint64_t> collection_duration, bool current) {
  const std::uint64_t ms = stored ? *stored : current ? collection_duration.value_or(kDefaultMs) : kDefaultMs;
  return static_cast<std::uint32_t>(std::min(ms, kLongestMs));
}

}  // namespace qv::studio
