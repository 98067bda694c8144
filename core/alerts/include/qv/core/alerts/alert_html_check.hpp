#pragma once
// The check of a variation's custom alert HTML: markup and styling only. One scan that
// refuses elements and attributes that run code, load documents or take input, allows
// links only to an anchor, an inline picture or a few picture hosts, sends every piece
// of CSS through check_css and lets tokens stand only in text and descriptive
// attributes. Pure; any thread.
#include <array>
#include <optional>
#include <string_view>

#include "qv/core/alerts/alert_rule_error.hpp"
#include "qv/core/alerts/alert_tokens.hpp"

namespace qv::alerts {

// The hosts an https picture link may point at, compared exactly with the lowered host:
// ours, Google Fonts' files, Discord, Twitch, YouTube channel pictures, Kick.
inline constexpr std::array<std::string_view, 6> kPictureHosts{"cdn.quorvel.com",    "fonts.gstatic.com",
                                                               "cdn.discordapp.com", "static-cdn.jtvnw.net",
                                                               "yt3.ggpht.com",      "files.kick.com"};

// None, or the first problem: a custom-HTML problem, an unknown token or a CSS problem.
[[nodiscard]] std::optional<AlertRuleError> check_alert_html(std::string_view variation_name, std::string_view html,
                                                             const FieldKeys& field_keys);

// An anchor ("#..."), an inline png/jpeg/gif/webp/avif picture, or an https link to one
// of the picture hosts; nothing with spaces, controls or backslashes.
[[nodiscard]] bool is_safe_alert_link(std::string_view value);

}  // namespace qv::alerts
