#pragma once
// Words that must never be read aloud, whatever the user's filter says. The test sees
// through capitals, look-alike letters, spelled-out letters, stretched letters, a plural
// "s", words split over neighbours and words hidden in longer ones. The built-in terms
// are held only as digests. Pure; any thread.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace qv::moderation {

// The first 16 bytes of the SHA-256 of a text's UTF-8 bytes.
using Digest16 = std::array<std::uint8_t, 16>;
[[nodiscard]] Digest16 digest16(std::string_view text);

// How a pass shortens runs of one character: all to one, or all to one except "g" and
// "o", which keep up to two ("goood" -> "good").
enum class RunCollapse { ToOne, KeepDoubleGO };

// One pass of the test: its digest lists, the longest piece looked for inside a token,
// the longest joined neighbours looked up, and its collapse rule.
struct BlockedContentPass {
  std::span<const Digest16> whole;
  std::span<const Digest16> inner;  // looked for inside longer tokens
  std::size_t window = 12;
  std::size_t join_max = 14;
  RunCollapse collapse = RunCollapse::ToOne;
};

// True when the text (a message or a display name) holds a built-in blocked term.
[[nodiscard]] bool contains_blocked_content(std::string_view text);

// One pass over an already normalized text.
[[nodiscard]] bool blocked_content_pass_finds(std::string_view normalized, const BlockedContentPass& pass);

// One token (lower-case, folded, collapsed): whole, plural, or a piece of 5 to `window`
// characters inside it that is on the inner list.
[[nodiscard]] bool matches_blocked_term(std::u32string_view token, std::span<const Digest16> whole,
                                        std::span<const Digest16> inner, std::size_t window);

}  // namespace qv::moderation
