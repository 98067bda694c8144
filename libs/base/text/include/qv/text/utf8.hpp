#pragma once
// UTF-8 at the level of Unicode scalar values: validation, decoding, counting and
// cutting. Text that is not valid UTF-8 is read as if every maximal ill-formed
// subsequence were one U+FFFD, so nothing here fails or splits a character.
// Pure; any thread.
#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// One scalar value read at a byte offset; `size` is how many bytes it took (1 to 4).
struct DecodedChar {
  char32_t value = 0;
  std::size_t size = 0;
  bool valid = false;  // false: an ill-formed subsequence, read as U+FFFD
};

// Reads the character that starts at `offset` (which must be < text.size()).
[[nodiscard]] DecodedChar decode_char(std::string_view text, std::size_t offset);

[[nodiscard]] bool is_valid_utf8(std::string_view text);

// The text with each maximal ill-formed subsequence replaced by U+FFFD.
[[nodiscard]] std::string utf8_lossy(std::string_view text);

// Appends the UTF-8 form of a scalar value; surrogates and values past U+10FFFF
// append U+FFFD.
void append_utf8(std::string& out, char32_t value);

// The number of scalar values (not bytes).
[[nodiscard]] std::size_t char_count(std::string_view text);

// The first `max_chars` scalar values; the whole text when it is shorter.
[[nodiscard]] std::string_view truncate_chars(std::string_view text, std::size_t max_chars);

// Whether a byte offset starts a character, or is the end of the text. Reads from
// the start, so that ill-formed input splits the way decode_char reads it.
[[nodiscard]] bool is_char_boundary(std::string_view text, std::size_t offset);

}  // namespace qv
