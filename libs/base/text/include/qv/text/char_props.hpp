#pragma once
// Unicode character properties, answered by ICU for the Unicode version it carries.
// Pure; any thread.

namespace qv {

// The White_Space property (space, tab, line breaks, NBSP, U+2000..U+200A, U+3000, ...).
[[nodiscard]] bool is_white_space(char32_t c);
// The Alphabetic property.
[[nodiscard]] bool is_alphabetic(char32_t c);
// A number: general category Nd, Nl or No.
[[nodiscard]] bool is_numeric(char32_t c);
// Alphabetic or numeric (ASCII letters and digits included).
[[nodiscard]] bool is_alphanumeric(char32_t c);
// The Uppercase property.
[[nodiscard]] bool is_uppercase(char32_t c);
// A control character as users' texts are checked for it: below U+0020, or U+007F to U+009F.
[[nodiscard]] constexpr bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace qv
