#pragma once
// Loyalty points: the settings check, the bonus an event earns, and the chat commands
// for balances and for moderators adding or taking away points. Pure; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qv/core/bot/loyalty_config.hpp"
#include "qv/core/events/actor.hpp"
#include "qv/core/events/event.hpp"

namespace qv::engage {

inline constexpr std::int64_t kMaxPointsChange = 1'000'000'000;

// What a chat message asks of the points. `target` and `amount` are set for Add and
// Remove (amount 1 to 1,000,000,000), `usage` for Usage.
struct PointsCommand {
  enum class Kind : std::uint8_t { Balance, Add, Remove, Usage };
  Kind kind = Kind::Balance;
  std::string target;  // without "@", lower-cased
  std::int64_t amount = 0;
  std::string usage;

  friend bool operator==(const PointsCommand&, const PointsCommand&) = default;
};

// The viewer an event credits (none: credit nobody) and the points it is worth.
struct LoyaltyBonus {
  std::optional<Actor> viewer;
  std::uint32_t points = 0;

  friend bool operator==(const LoyaltyBonus&, const LoyaltyBonus&) = default;
};

// Nothing when valid, else the first failing rule's message. The name is measured
// trimmed but stays as given.
[[nodiscard]] std::optional<std::string> check_loyalty_config(const bot::LoyaltyConfig& config);

// "!" and the lower-cased currency name ("!gems"), or none for "points", an empty name
// or a name with a space.
[[nodiscard]] std::optional<std::string> loyalty_command_name(std::string_view currency_name);

// None when the message is not a points command.
[[nodiscard]] std::optional<PointsCommand> parse_points_command(const bot::LoyaltyConfig& config,
                                                                std::string_view message);

// Only live events earn; the broadcaster, bots and unidentified viewers are never credited.
[[nodiscard]] LoyaltyBonus bonus_for(const bot::LoyaltyConfig& config, const Event& event);

}  // namespace qv::engage
