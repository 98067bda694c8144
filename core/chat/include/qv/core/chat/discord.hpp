#pragma once
// The go-live announcement posted through a Discord webhook: the check of a pasted
// webhook address, the hint that names a saved one without its secret token, and the
// check and rendering of the announcement template. Pure; any thread.
#include <string>
#include <string_view>

#include "qv/core/templates/template.hpp"
#include "qv/result.hpp"

namespace qv::chat {

inline constexpr std::string_view kDiscordHost = "discord.com";
inline constexpr std::string_view kDiscordLegacyHost = "discordapp.com";

// The normalised address (lower-case host, no trailing "/"), or the field message.
// The address holds a secret: callers store it in the keychain and never log it.
[[nodiscard]] Result<std::string, std::string> check_discord_webhook_url(std::string_view pasted);

// "discord.com webhook …6789": the host and the id's last four characters, never the token.
[[nodiscard]] std::string describe_discord_webhook(std::string_view address);

[[nodiscard]] Result<void, std::string> check_discord_template(std::string_view template_text);

// At most 2,000 characters, trimmed; empty when the template doesn't parse.
[[nodiscard]] std::string render_discord_message(std::string_view template_text,
                                                 const templates::TemplateValues& values);

}  // namespace qv::chat
