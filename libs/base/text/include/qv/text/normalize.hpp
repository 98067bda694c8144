#pragma once
// Unicode normalization forms (ICU). Ill-formed UTF-8 is read as U+FFFD first.
// Pure; any thread.
#include <string>
#include <string_view>

namespace qv {

// Compatibility decomposition, then canonical composition ("ﬁ" -> "fi", "Ａ" -> "A").
[[nodiscard]] std::string nfkc(std::string_view text);
// Compatibility decomposition in canonical order ("é" -> "e" + U+0301).
[[nodiscard]] std::string nfkd(std::string_view text);

}  // namespace qv
