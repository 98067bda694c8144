#pragma once
// The bot's ready-made commands and auto-replies, and the values the program fills
// in when it answers: uptime, the end-of-show thank-you, a timer's message. Pure; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/bot/auto_reply.hpp"
#include "qv/core/bot/command.hpp"
#include "qv/core/bot/timer.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/core/templates/template.hpp"

namespace qv::chat {

// !socials, !lurk, !uptime and !so.
[[nodiscard]] std::vector<bot::Command> default_commands();

// "Discord link", "What game" and "Greeting", made by autoreply_starter.
[[nodiscard]] std::vector<bot::AutoReply> default_autoreplies();

// `uptime_text` always; `uptime` ("2h 5m") only while live. `live_since_ms` is none
// when the stream is not live.
void add_uptime_vars(templates::TemplateValues& values, std::optional<std::int64_t> live_since_ms, std::int64_t now_ms);

// `thanks`, `follows`, `subs` and `duration` for the end-of-show message.
[[nodiscard]] templates::TemplateValues thank_you_vars(const std::vector<std::string>& names, std::uint64_t follows,
                                                       std::uint64_t subs, std::int64_t duration_ms);

// The timer's message rendered with the variables and `platform` set to the platform's
// display name, made safe for chat; empty when the message doesn't parse.
[[nodiscard]] std::string render_timer_message(const bot::Timer& timer, const templates::TemplateValues& values,
                                               Platform platform);

}  // namespace qv::chat
