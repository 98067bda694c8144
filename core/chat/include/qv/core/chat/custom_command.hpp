#pragma once
// Running the streamer's own chat commands: the fixed sequence of checks (word,
// enabled, platform, role, cooldowns) that ends in a reply or a reason, and the
// side-effect-free twin the pipeline asks before costly look-ups. The cooldown book
// belongs to the engine state; the caller holds its lock for the whole step.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qv/core/bot/command.hpp"
#include "qv/core/events/actor.hpp"
#include "qv/core/templates/template.hpp"
#include "qv/result.hpp"

namespace qv::chat {

inline constexpr std::size_t kUserCooldownBound = 20'000;

// Last uses in ms since 1970, per command id and per (command id, viewer key).
struct CommandCooldowns {
  std::map<std::string, std::int64_t, std::less<>> last_used;
  std::map<std::pair<std::string, std::string>, std::int64_t> last_used_by_user;
};

struct CommandNotRun {
  enum class Kind { NotACommand, Unknown, Disabled, WrongPlatform, NotAllowed, Cooldown };
  Kind kind = Kind::NotACommand;
  std::uint64_t seconds_left = 0;  // Cooldown only
  friend bool operator==(const CommandNotRun&, const CommandNotRun&) = default;

  // "Disabled", "Cooldown { seconds_left: 3 }", as the diagnostic log shows it.
  [[nodiscard]] std::string debug_text() const;
};

// The author's platform id, else the display name as it is.
[[nodiscard]] std::string command_user_key(const Actor& author);

// Finds and runs the first command the message names; on success the sanitised reply
// (possibly empty, which the caller doesn't send) and the use is booked.
[[nodiscard]] Result<std::string, CommandNotRun> run_custom_command(const std::vector<bot::Command>& commands,
                                                                    CommandCooldowns& cooldowns, Platform platform,
                                                                    const Actor& author, std::string_view text,
                                                                    const templates::TemplateValues* extra,
                                                                    std::int64_t now_ms);

// Whether the access and cooldown steps would let this command run now. Records
// nothing and ignores the command's platforms.
[[nodiscard]] bool command_would_run(const bot::Command& command, const CommandCooldowns& cooldowns,
                                     const Actor& author, std::int64_t now_ms);

}  // namespace qv::chat
