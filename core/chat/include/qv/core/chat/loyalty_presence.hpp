#pragma once
// The viewers seen since the last loyalty payout, and when that payout was. Held by
// the engine state, which serialises calls.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/bot/loyalty_config.hpp"
#include "qv/core/events/actor.hpp"

namespace qv::chat {

struct LoyaltyPresence {
  std::optional<std::int64_t> last_payout;  // ms
  std::map<std::string, Actor> viewers;     // by viewer key, filled by the loyalty feature

  // The viewers to pay now, possibly none. Off air or with loyalty off, the clock and
  // the noted viewers are forgotten.
  [[nodiscard]] std::vector<Actor> take_due(const bot::LoyaltyConfig& config, bool live, std::int64_t now_ms);
};

}  // namespace qv::chat
