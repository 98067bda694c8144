#include "qv/engine/chat/auto_reply_budget.hpp"

#include <algorithm>
#include <limits>

namespace qv::engine {

AutoReplyBudget::Limit AutoReplyBudget::limit(Platform platform) {
  if (platform == Platform::YouTube) return {2, 60};
  return {6, 30};
}

bool AutoReplyBudget::inside(const Limit& limit, std::int64_t time, std::int64_t now_ms) {
  // A time ahead of now counts as just now.
  const std::int64_t age = now_ms > time ? now_ms - time : 0;
  return age / 1000 < limit.window_s;
}

std::uint32_t AutoReplyBudget::remaining(Platform platform, std::int64_t now_ms) const {
  const Limit lim = limit(platform);
  auto it = slots_.find(platform);
  if (it == slots_.end()) return lim.max;
  const Slot& slot = it->second;
  if (slot.paused_until && now_ms < *slot.paused_until) return 0;
  const auto used = static_cast<std::uint32_t>(
      std::count_if(slot.times.begin(), slot.times.end(), [&](std::int64_t t) { return inside(lim, t, now_ms); }));
  return used >= lim.max ? 0 : lim.max - used;
}

bool AutoReplyBudget::take(Platform platform, std::int64_t now_ms) {
  const Limit lim = limit(platform);
  Slot& slot = slots_[platform];
  while (!slot.times.empty() && !inside(lim, slot.times.front(), now_ms)) slot.times.pop_front();
  if (slot.times.size() >= lim.max) return false;
  slot.times.push_back(now_ms);
  return true;
}

void AutoReplyBudget::pause(Platform platform, std::uint64_t seconds, std::int64_t now_ms) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  std::int64_t until = kMax;
  if (seconds <= static_cast<std::uint64_t>(kMax / 1000)) {
    const auto span = static_cast<std::int64_t>(seconds) * 1000;
    until = now_ms > kMax - span ? kMax : now_ms + span;
  }
  slots_[platform].paused_until = until;
}

}  // namespace qv::engine
