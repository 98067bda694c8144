#pragma once
// Compiling the patterns users write for auto-replies, with fixed bounds on the
// work one pattern may cost. Pure; any thread.
#include <qv/regex/regex.hpp>
#include <qv/result.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// Groups may nest this deep and no deeper.
inline constexpr int kReplyRegexNestLimit = 24;
// Bytes of compiled program (8 bytes per RE2 instruction).
inline constexpr std::size_t kReplyRegexProgramLimit = 262'144;
// Bytes of lazily built DFA states per automaton.
inline constexpr std::size_t kReplyRegexDfaLimit = 524'288;

struct ReplyRegexError {
  enum class Kind {
    PatternProblem,     // a syntax error, at `position` with the parser's `description`
    PatternTooComplex,  // over a size limit
    PatternMatchesAll,  // matches the empty text, so every message
  };

  Kind kind = Kind::PatternProblem;
  // Characters from 1: one plus the characters before the byte where the problem starts.
  std::uint64_t position = 1;
  std::string description;

  // The sentence users see, e.g. "match.text: this pattern is too complex. Make it shorter or simpler."
  [[nodiscard]] std::string message() const;

  friend bool operator==(const ReplyRegexError&, const ReplyRegexError&) = default;
};

// Case-insensitive unless `case_sensitive` (a pattern may still switch with (?i) / (?-i)).
[[nodiscard]] Result<Regex, ReplyRegexError> compile_reply_regex(std::string_view pattern, bool case_sensitive);

}  // namespace qv
