#pragma once
// The greeting the bot posts for a viewer, and the check of its settings. Pure; any thread.
#include <string>
#include <string_view>

#include "qv/core/bot/welcome_config.hpp"
#include "qv/result.hpp"

namespace qv::chat {

[[nodiscard]] Result<void, std::string> check_welcome_config(const bot::WelcomeConfig& config);

// The template with `user` and `name` (the viewer) and `platform`; empty when it
// doesn't parse.
[[nodiscard]] std::string welcome_message(const bot::WelcomeConfig& config, std::string_view viewer,
                                          std::string_view platform);

}  // namespace qv::chat
