#pragma once
// The check of the chat games' settings before they are saved, and of a timer's
// message. Pure; any thread.
#include <optional>
#include <string>
#include <variant>

#include "qv/core/bot/modules_config.hpp"
#include "qv/core/bot/timer.hpp"
#include "qv/core/templates/template.hpp"
#include "qv/result.hpp"

namespace qv::engage {

// Nothing when valid, else the first failing rule's message.
[[nodiscard]] std::optional<std::string> check_modules_config(const bot::ModulesConfig& config);

// A timer message that is blank after trimming; the saving route words it.
struct EmptyTimerMessage {
  friend bool operator==(const EmptyTimerMessage&, const EmptyTimerMessage&) = default;
};
using TimerMessageError = std::variant<EmptyTimerMessage, templates::TemplateError>;

// Nothing when the message is usable; the untrimmed message is what gets parsed.
[[nodiscard]] Result<void, TimerMessageError> template_is_valid(const bot::Timer& timer);

}  // namespace qv::engage
