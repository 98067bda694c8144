#pragma once
// The plain tests that layer, style, widget and design checks share, and the font-name
// and media-reference checks on their own. Pure; any thread.
#include <string>
#include <string_view>

#include "qv/core/overlays/check.hpp"

namespace qv::overlays {

// "transparent", or "#" and exactly 3, 4, 6 or 8 hex digits of either case.
[[nodiscard]] bool is_colour(std::string_view text);

// A font name: 1 to 60 characters, not padded with white space, only Unicode letters,
// numbers, spaces and "-", never two spaces in a row.
[[nodiscard]] bool is_plain_name(std::string_view text);

// "asset:" and 1 to 200 of a-z 0-9 . _ / - (no leading "/", no "..", no "//"), or a
// media library id of 1 to 64 ASCII letters and digits.
[[nodiscard]] bool is_media_ref(std::string_view text);

// "{path}: "{text}" isn't a font name (letters, digits, spaces and hyphens)."
[[nodiscard]] Check check_font_name(std::string_view path, std::string_view text);

// "{path}: "{text}" isn't a file from your media library."
[[nodiscard]] Check check_media_ref(std::string_view path, std::string_view text);

// The text in double quotes, cut to its first 40 characters, as messages quote values.
[[nodiscard]] std::string quote_cut(std::string_view text);

}  // namespace qv::overlays
