#include <qv/regex/reply_regex.hpp>

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

using Kind = ReplyRegexError::Kind;

std::string repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

std::string nested(int depth) { return std::string(depth, '(') + "a" + std::string(depth, ')'); }

// Digits only, so case folding cannot change the program.
std::string literal_of(std::size_t length) {
  std::string out;
  for (std::size_t i = 0; i < length; ++i) out.push_back(static_cast<char>('0' + i % 10));
  return out;
}

TEST(ReplyRegex, RefusesWithKindPositionAndDescription) {
  struct Case {
    std::string pattern;
    Kind kind;
    std::uint64_t position;
    std::string description;
  };
  const Case cases[] = {
      // Would answer every message.
      {"", Kind::PatternMatchesAll, 1, ""},
      {"a*", Kind::PatternMatchesAll, 1, ""},
      {"(x|)", Kind::PatternMatchesAll, 1, ""},
      {"^$", Kind::PatternMatchesAll, 1, ""},
      {"(?i)", Kind::PatternMatchesAll, 1, ""},
      // Syntax: positions count characters from 1.
      {"(abc", Kind::PatternProblem, 1, "missing )"},
      {"abc(def", Kind::PatternProblem, 4, "missing )"},
      {"((a)", Kind::PatternProblem, 1, "missing )"},
      {"\xC3\xA9\xC3\xA9(x", Kind::PatternProblem, 3, "missing )"},
      {"[(]x(", Kind::PatternProblem, 5, "missing )"},
      {"a)", Kind::PatternProblem, 2, "unexpected )"},
      {"*", Kind::PatternProblem, 1, "no argument for repetition operator"},
      {"[*]|*", Kind::PatternProblem, 5, "no argument for repetition operator"},
      {"ab\\q", Kind::PatternProblem, 3, "invalid escape sequence"},
      {"\xC3\xBC\\q", Kind::PatternProblem, 2, "invalid escape sequence"},
      {"\\Q\\q\\E\\q", Kind::PatternProblem, 7, "invalid escape sequence"},
      {"x[z-a]", Kind::PatternProblem, 3, "invalid character class range"},
      {"\\p{Nope}", Kind::PatternProblem, 1, "invalid character class range"},
      {"a[bc", Kind::PatternProblem, 2, "missing ]"},
      {"abc\\", Kind::PatternProblem, 4, "trailing \\"},
      {"x(?=a)", Kind::PatternProblem, 2, "invalid perl operator"},
      {"(a)\\1", Kind::PatternProblem, 4, "invalid escape sequence"},
      {"a**", Kind::PatternProblem, 2, "bad repetition operator"},
      {"x{2}{3}", Kind::PatternProblem, 2, "bad repetition operator"},
      {"a{2,1}", Kind::PatternProblem, 2, "invalid repetition size"},
      {"a\xFF", Kind::PatternProblem, 2, "invalid UTF-8"},
      // Nesting.
      {nested(25), Kind::PatternProblem, 25, "groups nested more than 24 deep"},
      {"\\q" + nested(30), Kind::PatternProblem, 1, "invalid escape sequence"},
      // Size.
      {"a{1000}{1000}", Kind::PatternTooComplex, 1, ""},
      {"(?:a{100}){100}", Kind::PatternTooComplex, 1, ""},
      {"a{1001}", Kind::PatternTooComplex, 1, ""},
      {"\\pL{100}", Kind::PatternTooComplex, 1, ""},
      {"[\\p{L}\\p{N}]{30}", Kind::PatternTooComplex, 1, ""},
      {literal_of(32'800), Kind::PatternTooComplex, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern.substr(0, 40));
    const auto result = compile_reply_regex(c.pattern, false);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind, c.kind);
    EXPECT_EQ(result.error().position, c.position);
    EXPECT_EQ(result.error().description, c.description);
  }
}

TEST(ReplyRegex, AcceptsWithinTheLimits) {
  const std::string cases[] = {
      "hello",
      "\\bfree\\b",
      "^!help",
      nested(24),
      // Escaped and bracketed parentheses open no group.
      repeat("\\(", 30) + "[" + std::string(30, '(') + "]" + "\\Q" + std::string(30, '(') + "\\E",
      "a{1000}",
      "(?:a{10}){100}",
      "[\\p{L}\\p{N}]{10}",
      literal_of(32'700),
  };
  for (const std::string& pattern : cases) {
    SCOPED_TRACE(pattern.substr(0, 40));
    const auto result = compile_reply_regex(pattern, true);
    ASSERT_TRUE(result.has_value()) << result.error().message();
    EXPECT_EQ(result->pattern(), pattern);
  }
}

TEST(ReplyRegex, MessagesReadAsUsersSeeThem) {
  struct Case {
    ReplyRegexError error;
    std::string message;
  };
  const Case cases[] = {
      {{Kind::PatternProblem, 4, "missing )"}, "match.text: the pattern has a problem at character 4: missing )."},
      {{Kind::PatternTooComplex, 1, ""}, "match.text: this pattern is too complex. Make it shorter or simpler."},
      {{Kind::PatternMatchesAll, 1, ""}, "match.text: this pattern matches every message. Make it more specific."},
  };
  for (const Case& c : cases) EXPECT_EQ(c.error.message(), c.message);
}

TEST(ReplyRegex, FoldsCaseUnlessCaseSensitive) {
  struct Case {
    std::string pattern;
    bool case_sensitive;
    std::string text;
    bool matches;
  };
  const Case cases[] = {
      {"hello", false, "well HeLLo there", true},
      {"hello", true, "well HeLLo there", false},
      {"hello", true, "well hello there", true},
      {"\xC3\xA9t\xC3\xA9", false, "\xC3\x89T\xC3\x89", true},  // été / ÉTÉ
      {"(?-i)hello", false, "HELLO", false},
      {"(?i)hello", true, "HELLO", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern + " / " + c.text);
    const auto re = compile_reply_regex(c.pattern, c.case_sensitive);
    ASSERT_TRUE(re.has_value());
    EXPECT_EQ(re->is_match(c.text), c.matches);
  }
}

}  // namespace
}  // namespace qv
