#pragma once
// Full Unicode case mapping (ICU, root locale: no Turkish or Lithuanian rules).
// "Full" means one character may become several: "ß" upper-cases to "SS" and
// "İ" lower-cases to "i" + U+0307. Ill-formed UTF-8 is read as U+FFFD first.
// Pure; any thread.
#include <string>
#include <string_view>

namespace qv {

// The whole text lower-cased, with the Greek final-sigma rule ("ΟΔΟΣ" -> "οδος").
[[nodiscard]] std::string to_lower(std::string_view text);
// The whole text upper-cased ("straße" -> "STRASSE").
[[nodiscard]] std::string to_upper(std::string_view text);

// Each character lower-cased on its own, without context ("ΟΔΟΣ" -> "οδοσ").
[[nodiscard]] std::string to_lower_each_char(std::string_view text);

// One character's full lower or upper case, as UTF-8.
[[nodiscard]] std::string lower_char(char32_t c);
[[nodiscard]] std::string upper_char(char32_t c);

}  // namespace qv
