#include "qv/engine/chat/balance_cooldowns.hpp"

namespace qv::engine {

bool BalanceCooldowns::try_take(Platform platform, std::string_view user_id, std::int64_t now_ms) {
  auto key = std::make_pair(platform, std::string(user_id));
  auto it = last_.find(key);
  if (it != last_.end() && now_ms - it->second < kGapMs) return false;
  if (last_.size() > kPruneAbove) {
    std::erase_if(last_, [&](const auto& entry) { return now_ms - entry.second > kGapMs; });
  }
  last_[std::move(key)] = now_ms;
  return true;
}

}  // namespace qv::engine
