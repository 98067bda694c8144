#pragma once
// The two canonical forms in which chat text is compared with lists (blocked terms,
// spam offers, links, banned names, words not to be spoken), so that invisible
// characters, accents, full-width letters and look-alike letters can't disguise a word.
// Pure; any thread.
#include <string>
#include <string_view>

namespace qv::moderation {

// NFKD with the invisible characters (zero-width, bidi controls, combining accents,
// variation selectors, tags) and the control characters other than U+0009..U+000D and
// U+0085 removed. Keeps case, spaces and punctuation.
[[nodiscard]] std::string normalize_for_matching(std::string_view text);

// Lower-case alphanumeric words joined by single spaces, look-alikes replaced by the
// Latin letter they imitate, single letters merged ("s p a m" -> "spam") and repeated
// letters collapsed ("sppaaam" -> "spam"). Empty when the text has no word.
[[nodiscard]] std::string lookalike_skeleton(std::string_view text);

// The Latin letter a character imitates ('0' -> 'o', U+0430 -> 'a'); itself otherwise.
// Expects an already lower-cased character.
[[nodiscard]] char32_t lookalike_letter(char32_t c);

}  // namespace qv::moderation
