#pragma once
// What a streamer typed as a link or handle: its canonical link text per platform, the
// link schemes that are refused as unsafe, and the check of one link field. The
// canonical text never carries a scheme; whoever makes it clickable adds one.
// Platform names are the lower-case keys twitch, youtube, kick, facebook, discord,
// instagram, x, tiktok, website and custom. Pure; any thread.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "qv/result.hpp"

namespace qv::links {

// The canonical link of a handle or link for a platform ("@Name" on twitch ->
// "twitch.tv/name"); a text with an inner "/" is already a link and stays as it is.
// None for a text that is no usable link (empty, control characters, unsafe).
[[nodiscard]] std::optional<std::string> normalize_creator_link(std::string_view platform, std::string_view text);
[[nodiscard]] inline std::optional<std::string> creator_link_url(std::string_view platform, std::string_view text) {
  return normalize_creator_link(platform, text);
}

// True for javascript:, data: and the other refused schemes, spaces and zero-width
// characters notwithstanding, and for any scheme but http and https before "://".
[[nodiscard]] bool is_unsafe_link(std::string_view text);

// The scheme before the first "://" when it is a valid one (a letter, then letters,
// digits, "+", "-" or ".").
[[nodiscard]] std::optional<std::string_view> url_scheme(std::string_view text);

// The trimmed text, none for an empty one, or the field's one message. With a platform,
// the text must also be a safe, usable handle or link for it.
[[nodiscard]] Result<std::optional<std::string>, std::string> check_link_field(
    std::string_view field, std::size_t max_chars, std::string_view text, std::optional<std::string_view> platform);

// None passes as none; a text is checked with check_link_field and a limit of 120.
[[nodiscard]] Result<std::optional<std::string>, std::string> check_optional_link(
    std::string_view field, const std::optional<std::string>& text, std::optional<std::string_view> platform);

}  // namespace qv::links
