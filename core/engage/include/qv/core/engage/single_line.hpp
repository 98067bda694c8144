#pragma once
// Putting a user's text on one line, as poll questions, answers and giveaway prizes
// are stored. Pure; any thread.
#include <string>
#include <string_view>

namespace qv::engage {

// The text split at every White_Space and control character (U+0000..U+001F,
// U+007F..U+009F), empty pieces dropped, the rest joined with one space.
[[nodiscard]] std::string single_line(std::string_view text);

// The same tidying under the name the poll check uses.
[[nodiscard]] inline std::string collapse_spaces(std::string_view text) { return single_line(text); }

}  // namespace qv::engage
