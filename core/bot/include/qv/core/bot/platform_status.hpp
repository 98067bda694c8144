#pragma once
// The connection status the engine keeps for one service ("twitch", "obs", "relay" …):
// its state text, the signed-in account, a detail for the user and when its last event
// came. Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/core/bot/account_card.hpp"
#include "qv/json/read.hpp"

namespace qv::bot {

struct PlatformStatus {
  std::string state = "off";
  std::optional<AccountCard> account;
  std::optional<std::string> detail;
  std::optional<std::int64_t> last_event_at;

  // A service that is not connected: "off", no account, no detail, no time.
  [[nodiscard]] static PlatformStatus off() { return PlatformStatus{}; }

  friend bool operator==(const PlatformStatus&, const PlatformStatus&) = default;
};
QV_JSON_RECORD(PlatformStatus,
               field("state", &Self::state),
               field("account", &Self::account),
               field("detail", &Self::detail),
               field("last_event_at", &Self::last_event_at))

}  // namespace qv::bot
