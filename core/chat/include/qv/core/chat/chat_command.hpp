#pragma once
// Chat commands as viewers type them: splitting a message into the command word and
// its arguments, matching a custom command by name or alias, the check of a custom
// command before it is stored, and the well-known bot accounts. Pure; any thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/bot/command.hpp"
#include "qv/core/templates/template.hpp"

namespace qv::chat {

inline constexpr std::size_t kMaxCommandArgs = 20;

// Views into the message text; valid while it lives.
struct ChatCommand {
  std::string_view word;               // with its "!", case as typed
  std::vector<std::string_view> args;  // at most 20
};

// None unless the message (after leading white space) starts with "!" and a word.
[[nodiscard]] std::optional<ChatCommand> parse_chat_command(std::string_view message);

// The typed word equals the command's name or an alias, ASCII case ignored.
[[nodiscard]] bool command_matches(const bot::Command& command, std::string_view word);

struct CommandError {
  enum class Kind { BadName, EmptyReply, BadReply, NameTaken };
  Kind kind = Kind::BadName;
  templates::TemplateError template_error;  // BadReply
  std::string name;                         // NameTaken: this command's word as written
  friend bool operator==(const CommandError&, const CommandError&) = default;

  [[nodiscard]] std::string message() const;
};

// Names, then the reply, then clashes with the other stored commands (the stored copy
// with the same id is skipped).
[[nodiscard]] Result<void, CommandError> check_command(const bot::Command& command,
                                                       const std::vector<bot::Command>& stored);

// Whether a login or display name is one of the well-known chat bots.
[[nodiscard]] bool is_known_bot(std::string_view name);

}  // namespace qv::chat
