#pragma once
// The one check of user CSS (alert variations, custom alert HTML, layer widgets, design
// looks, imported overlays): a size bound, then a normal form in which comments and
// escapes hide nothing, then a short list of refused constructs and `url(` only for
// inline pictures. Pure functions; any thread.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv::alerts {

inline constexpr std::size_t kMaxCssChars = 20000;

// None when the CSS may be used; otherwise one message that starts with `path`.
[[nodiscard]] std::optional<std::string> check_css(std::string_view path, std::string_view css);

// Comments removed (outside strings), escapes decoded everywhere, every character
// lower-cased.
[[nodiscard]] std::string normalize_css(std::string_view css);

}  // namespace qv::alerts
