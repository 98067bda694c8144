#pragma once
// A viewer's roles on a channel (a bit set written as a plain number) and the least
// role a chat command or auto-reply asks for. Plain values; any thread.
#include <cstdint>
#include <optional>
#include <string_view>

#include "qv/json/enum.hpp"

namespace qv {

// Written as a JSON integer 0-65535; the six upper bits are always zero.
using RoleFlags = std::uint16_t;

namespace roles {
inline constexpr RoleFlags BROADCASTER = 1;
inline constexpr RoleFlags MODERATOR = 2;
inline constexpr RoleFlags VIP = 4;
inline constexpr RoleFlags SUBSCRIBER = 8;
inline constexpr RoleFlags MEMBER = 16;
inline constexpr RoleFlags FOUNDER = 32;
inline constexpr RoleFlags STAFF = 64;
inline constexpr RoleFlags VERIFIED = 128;
inline constexpr RoleFlags BOT = 256;
inline constexpr RoleFlags FIRST_TIME = 512;
}  // namespace roles

// The least role that passes: written with its canonical name, read also from the
// aliases (subscriber, subscribers, vip, mod, moderator, moderators).
enum class RoleLevel : std::uint8_t { Everyone, Subs, Vips, Mods };
using ChatRole = RoleLevel;

constexpr auto json_enum(RoleLevel*) {
  using enum RoleLevel;
  // Errors list each level's names alphabetically, the levels in order.
  return json::enum_entries<RoleLevel>({{"everyone", Everyone},
                                        {"subs", Subs},
                                        {"subscriber", Subs, true},
                                        {"subscribers", Subs, true},
                                        {"vip", Vips, true},
                                        {"vips", Vips},
                                        {"mod", Mods, true},
                                        {"moderator", Mods, true},
                                        {"moderators", Mods, true},
                                        {"mods", Mods}});
}

[[nodiscard]] std::string_view role_level_name(RoleLevel level);
// Exact, case-sensitive match of one of the ten accepted names.
[[nodiscard]] std::optional<RoleLevel> role_level_from_name(std::string_view name);

// Whether an actor with these roles passes the level. The broadcaster passes every
// level; a founder alone is not a subscriber.
[[nodiscard]] constexpr bool admits(RoleLevel level, RoleFlags r) {
  if ((r & roles::BROADCASTER) != 0) return true;
  switch (level) {
    case RoleLevel::Everyone: return true;
    case RoleLevel::Subs: return (r & (roles::MODERATOR | roles::VIP | roles::SUBSCRIBER | roles::MEMBER)) != 0;
    case RoleLevel::Vips: return (r & (roles::MODERATOR | roles::VIP)) != 0;
    case RoleLevel::Mods: return (r & roles::MODERATOR) != 0;
  }
  return false;
}

}  // namespace qv
