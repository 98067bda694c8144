#pragma once
// Trimming and word splitting by the Unicode White_Space property. The views
// point into the caller's text. Pure; any thread.
#include <string_view>
#include <vector>

namespace qv {

[[nodiscard]] std::string_view trim_unicode_ws(std::string_view text);
[[nodiscard]] std::string_view trim_start_unicode_ws(std::string_view text);
[[nodiscard]] std::string_view trim_end_unicode_ws(std::string_view text);

// The maximal runs of non-white-space characters, in order; never an empty word.
[[nodiscard]] std::vector<std::string_view> split_unicode_ws(std::string_view text);

}  // namespace qv
