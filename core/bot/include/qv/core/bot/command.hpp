#pragma once
// A chat command: a word such as "!discord" that viewers type and the bot answers.
// Stored as one row of `commands`; the API form is the same record. Plain data.
#include <cstdint>
#include <string>
#include <vector>

#include "qv/core/events/platform.hpp"
#include "qv/core/events/roles.hpp"
#include "qv/json/read.hpp"

namespace qv::bot {

struct Command {
  std::string id;
  std::string name;  // with its leading "!"
  std::vector<std::string> aliases;
  std::string response;
  RoleLevel roles = RoleLevel::Everyone;  // the lowest standing that may use it
  std::uint32_t cooldown_s = 0;
  std::uint32_t user_cooldown_s = 0;
  std::vector<Platform> platforms;  // empty: every platform
  bool enabled = false;

  friend bool operator==(const Command&, const Command&) = default;
};
QV_JSON_RECORD(Command,
               field("id", &Self::id, defaulted),
               field("name", &Self::name),
               field("aliases", &Self::aliases, defaulted),
               field("response", &Self::response),
               field("roles", &Self::roles),
               field("cooldown_s", &Self::cooldown_s),
               field("user_cooldown_s", &Self::user_cooldown_s),
               field("platforms", &Self::platforms, defaulted),
               field("enabled", &Self::enabled))

}  // namespace qv::bot
