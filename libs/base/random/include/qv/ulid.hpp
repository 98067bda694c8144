#pragma once
// ULIDs: 48 bits of Unix milliseconds then 80 random bits, as 26 characters of
// Crockford base-32 ("0123456789ABCDEFGHJKMNPQRSTVWXYZ"), so the text sorts by
// time. Upper case is the published form; ids stored as lower case use Lower.
// Any thread.
#include <array>
#include <cstdint>
#include <string>

namespace qv {

enum class LetterCase { Upper, Lower };

// A ULID for the current wall-clock millisecond.
[[nodiscard]] std::string new_ulid(LetterCase letters = LetterCase::Upper);

// A ULID for a given time; times before 1970 count as 0, times past the 48-bit
// range as its last millisecond.
[[nodiscard]] std::string new_ulid_at(std::int64_t unix_ms, LetterCase letters = LetterCase::Upper);

// The text of one ULID from its parts.
[[nodiscard]] std::string ulid_text(std::int64_t unix_ms, const std::array<std::uint8_t, 10>& random,
                                    LetterCase letters = LetterCase::Upper);

}  // namespace qv
