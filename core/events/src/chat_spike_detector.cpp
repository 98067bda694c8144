#include "qv/core/events/chat_spike_detector.hpp"

#include <algorithm>
#include <limits>

#include "qv/time/civil.hpp"

namespace qv {
namespace {

constexpr std::int64_t kSlotMs = 5'000;
constexpr std::int64_t kKeptSlots = 60;     // 5 minutes
constexpr std::int64_t kRecentSlots = 5;    // the current slot and 5 before: 30 seconds
constexpr std::int64_t kMinSpan = 11;       // more than a minute of history
constexpr std::int64_t kQuietMs = 120'000;  // between two reports

std::uint32_t add_saturating(std::uint32_t a, std::uint32_t b) {
  return b > std::numeric_limits<std::uint32_t>::max() - a ? std::numeric_limits<std::uint32_t>::max() : a + b;
}

}  // namespace

ChatSpikeDetector::Observation ChatSpikeDetector::observe(std::int64_t now_ms, std::uint32_t factor,
                                                          std::uint32_t minimum) {
  const std::int64_t g = floor_div(now_ms, kSlotMs);
  if (!slots_.empty() && slots_.back().slot > g) return {};
  if (!slots_.empty() && slots_.back().slot == g) {
    slots_.back().count = add_saturating(slots_.back().count, 1);
  } else {
    slots_.push_back({g, 1});
  }
  while (g - slots_.front().slot >= kKeptSlots) slots_.pop_front();

  std::uint32_t recent = 0;
  std::uint64_t older = 0;
  for (const Slot& s : slots_) {
    if (g - s.slot <= kRecentSlots) {
      recent = add_saturating(recent, s.count);
    } else {
      older += s.count;
    }
  }
  const std::int64_t span = g - slots_.front().slot + 1;

  bool spike = recent >= minimum && span > kMinSpan;
  if (spike) {
    const double usual = static_cast<double>(older) / static_cast<double>(span - 6) * 6.0;
    spike = static_cast<double>(recent) >= static_cast<double>(factor) * std::max(1.0, usual);
  }
  // Compared without subtracting, so times far apart can't overflow.
  if (spike && fired_) {
    spike = last_fired_ <= std::numeric_limits<std::int64_t>::max() - kQuietMs && now_ms >= last_fired_ + kQuietMs;
  }
  if (spike) {
    fired_ = true;
    last_fired_ = now_ms;
  }
  return {spike, recent};
}

}  // namespace qv
