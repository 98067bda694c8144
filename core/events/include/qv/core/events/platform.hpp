#pragma once
// Where something comes from or goes to: the four streaming platforms, the tip pages
// and the program itself. The value is the platform's number (0-5) and the order of
// every map keyed by platform. Plain value; any thread.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "qv/json/enum.hpp"

namespace qv {

enum class Platform : std::uint8_t { Twitch, YouTube, Kick, Facebook, Tips, Quorvel };

inline constexpr std::array<Platform, 6> kAllPlatforms{Platform::Twitch,   Platform::YouTube, Platform::Kick,
                                                       Platform::Facebook, Platform::Tips,    Platform::Quorvel};

// The lower-case name records, columns and query parameters hold: "twitch" ... "quorvel".
[[nodiscard]] std::string_view platform_name(Platform p);
// The name shown to people: "Twitch", "YouTube", "Kick", "Facebook", "Tips", "Quorvel".
[[nodiscard]] std::string_view platform_display_name(Platform p);
// Exact, case-sensitive match of a lower-case name; no aliases, no numbers.
[[nodiscard]] std::optional<Platform> platform_from_name(std::string_view name);
// Whether the platform has a connector (twitch, youtube, kick, facebook).
[[nodiscard]] constexpr bool has_connector(Platform p) { return static_cast<std::uint8_t>(p) <= 3; }

QV_JSON_ENUM(Platform, "twitch", "youtube", "kick", "facebook", "tips", "quorvel")

}  // namespace qv
