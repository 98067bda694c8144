#pragma once
// The rule for names the user gives (scenes, sources, hotkeys): 1 to 100
// characters and no control character. Pure; any thread.
#include <cstddef>
#include <string_view>

namespace qv {

inline constexpr std::size_t kCleanNameMaxChars = 100;

// Counts scalar values; spaces at the ends are allowed. Ill-formed UTF-8 is refused.
[[nodiscard]] bool is_clean_name(std::string_view text);

}  // namespace qv
