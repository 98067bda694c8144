#include <qv/regex/reply_regex.hpp>

#include "group_scan.hpp"

#include <qv/text/utf8.hpp>

#include <re2/re2.h>

#include <algorithm>
#include <memory>

namespace qv {
namespace {

constexpr std::size_t kBytesPerInstruction = 8;
// RE2 accepts counted repetitions up to this, also as a product when nested.
constexpr std::uint64_t kMaxRepeat = 1000;
// Attempts at pinning down where a parse error starts, before settling for the first.
constexpr int kMaxLocateTries = 64;

// RE2 splits one memory budget: two thirds to the forward program, whose two DFAs
// share what the instructions leave; one third to the reverse program and its DFA.
// So three DFA budgets bound every automaton at the DFA limit.
constexpr std::int64_t kMaxMem = 3 * static_cast<std::int64_t>(kReplyRegexDfaLimit);

constexpr const char* kTooDeep = "groups nested more than 24 deep";
static_assert(kReplyRegexNestLimit == 24, "kTooDeep names the limit");

re2::RE2::Options options(bool case_sensitive, std::int64_t max_mem) {
  re2::RE2::Options o;
  o.set_log_errors(false);
  o.set_case_sensitive(case_sensitive);
  o.set_max_mem(max_mem);
  return o;
}

bool is_parse_error(re2::RE2::ErrorCode code) {
  return code != re2::RE2::NoError && code != re2::RE2::ErrorPatternTooLarge && code != re2::RE2::ErrorInternal;
}

std::uint64_t position_of(std::string_view pattern, std::size_t offset) {
  if (!is_char_boundary(pattern, offset)) return 1;
  return 1 + char_count(pattern.substr(0, offset));
}

// The repetition counts in an operator text such as "{2,5}" or "{1000}{1000}":
// whether any is malformed (max below min), and the product of the maxima.
struct Counts {
  bool malformed = false;
  bool any = false;
  std::uint64_t product = 1;
};

Counts repetition_counts(std::string_view op) {
  Counts counts;
  for (std::size_t i = op.find('{'); i != std::string_view::npos; i = op.find('{', i + 1)) {
    std::uint64_t numbers[2] = {0, 0};
    int index = 0;
    bool has_max = false;
    std::size_t j = i + 1;
    for (; j < op.size() && op[j] != '}'; ++j) {
      if (op[j] == ',') {
        index = 1;
        continue;
      }
      if (op[j] < '0' || op[j] > '9') break;
      if (index == 1) has_max = true;
      numbers[index] = std::min<std::uint64_t>(numbers[index] * 10 + static_cast<std::uint64_t>(op[j] - '0'),
                                               kMaxRepeat * kMaxRepeat);
    }
    if (j >= op.size() || op[j] != '}') continue;
    counts.any = true;
    if (has_max && numbers[1] < numbers[0]) counts.malformed = true;
    const std::uint64_t most = has_max ? numbers[1] : numbers[0];
    counts.product = std::min(counts.product * std::max<std::uint64_t>(most, 1), kMaxRepeat * kMaxRepeat);
  }
  return counts;
}

// Over RE2's repetition bound: too big to build rather than wrongly written.
bool repetition_too_large(const re2::RE2& re) {
  const Counts counts = repetition_counts(re.error_arg());
  if (re.error_code() == re2::RE2::ErrorRepeatSize) return !counts.malformed;
  // RE2 refuses stacked operators such as a{1000}{1000} outright; when their
  // counts multiply past the bound, the size is the real problem.
  return re.error_code() == re2::RE2::ErrorRepeatOp && counts.any && counts.product > kMaxRepeat;
}

// RE2 names the offending piece of the pattern, not its offset. Take the first
// occurrence of that piece at which the pattern, cut just after it, fails the same way.
std::size_t locate(std::string_view pattern, const re2::RE2& failed, const detail::GroupScan& scan,
                   bool case_sensitive) {
  switch (failed.error_code()) {
    case re2::RE2::ErrorMissingParen:
      return scan.unclosed.value_or(0);
    case re2::RE2::ErrorUnexpectedParen:
      return scan.unexpected_close.value_or(0);
    case re2::RE2::ErrorTrailingBackslash:
      return pattern.empty() ? 0 : pattern.size() - 1;
    case re2::RE2::ErrorBadUTF8:
      for (std::size_t i = 0; i < pattern.size();) {
        const DecodedChar c = decode_char(pattern, i);
        if (!c.valid) return i;
        i += c.size;
      }
      return 0;
    default:
      break;
  }
  const std::string& arg = failed.error_arg();
  if (arg.empty()) return 0;
  const std::size_t first = pattern.find(arg);
  if (first == std::string_view::npos) return 0;
  // A tiny budget: only the parse matters here, never the build.
  const re2::RE2::Options probe = options(case_sensitive, 1);
  int tries = 0;
  for (std::size_t at = first; at != std::string_view::npos && tries < kMaxLocateTries;
       at = pattern.find(arg, at + 1), ++tries) {
    const std::string_view cut = pattern.substr(0, at + arg.size());
    const re2::RE2 again(re2::StringPiece(cut.data(), cut.size()), probe);
    if (again.error_code() == failed.error_code() && again.error_arg() == arg) return at;
  }
  return first;
}

// RE2's text is "<kind>: <piece>"; the kind alone is the description.
std::string description_of(const re2::RE2& re) {
  const std::string& error = re.error();
  const std::string suffix = ": " + re.error_arg();
  if (!re.error_arg().empty() && error.size() > suffix.size() &&
      error.compare(error.size() - suffix.size(), suffix.size(), suffix) == 0) {
    return error.substr(0, error.size() - suffix.size());
  }
  return error;
}

ReplyRegexError problem(std::uint64_t position, std::string description) {
  return {ReplyRegexError::Kind::PatternProblem, position, std::move(description)};
}

ReplyRegexError of_kind(ReplyRegexError::Kind kind) { return {kind, 1, {}}; }

}  // namespace

std::string ReplyRegexError::message() const {
  switch (kind) {
    case Kind::PatternProblem:
      return "match.text: the pattern has a problem at character " + std::to_string(position) + ": " + description +
             ".";
    case Kind::PatternTooComplex:
      return "match.text: this pattern is too complex. Make it shorter or simpler.";
    case Kind::PatternMatchesAll:
      return "match.text: this pattern matches every message. Make it more specific.";
  }
  return {};
}

Result<Regex, ReplyRegexError> compile_reply_regex(std::string_view pattern, bool case_sensitive) {
  const detail::GroupScan scan = detail::scan_groups(pattern, kReplyRegexNestLimit);
  const re2::StringPiece piece(pattern.data(), pattern.size());

  if (scan.too_deep) {
    // An earlier syntax error still wins; the nesting is not built either way.
    const re2::RE2 parsed(piece, options(case_sensitive, 1));
    if (is_parse_error(parsed.error_code()) && !repetition_too_large(parsed)) {
      const std::size_t at = locate(pattern, parsed, scan, case_sensitive);
      if (at < *scan.too_deep) return fail(problem(position_of(pattern, at), description_of(parsed)));
    }
    return fail(problem(position_of(pattern, *scan.too_deep), kTooDeep));
  }

  auto re = std::make_shared<const re2::RE2>(piece, options(case_sensitive, kMaxMem));
  if (!re->ok()) {
    if (re->error_code() == re2::RE2::ErrorPatternTooLarge || repetition_too_large(*re)) {
      return fail(of_kind(ReplyRegexError::Kind::PatternTooComplex));
    }
    if (!is_parse_error(re->error_code())) return fail(problem(1, re->error()));
    const std::size_t at = locate(pattern, *re, scan, case_sensitive);
    return fail(problem(position_of(pattern, at), description_of(*re)));
  }
  if (static_cast<std::size_t>(re->ProgramSize()) * kBytesPerInstruction > kReplyRegexProgramLimit) {
    return fail(of_kind(ReplyRegexError::Kind::PatternTooComplex));
  }

  Regex compiled(std::move(re));
  if (compiled.is_match("")) return fail(of_kind(ReplyRegexError::Kind::PatternMatchesAll));
  return compiled;
}

}  // namespace qv
