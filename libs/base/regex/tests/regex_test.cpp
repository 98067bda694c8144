#include <qv/regex/reply_regex.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace qv {
namespace {

Regex compiled(const std::string& pattern) {
  auto re = compile_reply_regex(pattern, true);
  EXPECT_TRUE(re.has_value()) << pattern;
  return *re;
}

TEST(Regex, FindsLeftmostMatchFromAnOffset) {
  using Span = Regex::Span;
  struct Case {
    std::string pattern;
    std::string text;
    std::size_t from;
    std::optional<Span> expected;
  };
  const Case cases[] = {
      {"\\d+", "ab 123 cd 45", 0, Span{3, 6}},
      {"\\d+", "ab 123 cd 45", 6, Span{10, 12}},
      {"\\d+", "ab 123 cd 45", 12, std::nullopt},
      {"\\d+", "ab 123 cd 45", 13, std::nullopt},
      // Text before the offset still decides anchors and word boundaries.
      {"\\bcd", "abcd cd", 2, Span{5, 7}},
      {"^a", "aa", 1, std::nullopt},
      {"\xF0\x9F\x98\x80+", "x\xF0\x9F\x98\x80\xF0\x9F\x98\x80y", 0, Span{1, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern + " in " + c.text);
    EXPECT_EQ(compiled(c.pattern).find(c.text, c.from), c.expected);
  }
}

TEST(Regex, ReplacesEveryMatchLiterally) {
  struct Case {
    std::string pattern;
    std::string text;
    std::string replacement;
    std::string expected;
  };
  const Case cases[] = {
      {"\\d+", "a1b22c", "#", "a#b#c"},
      {"\\d+", "none", "#", "none"},
      {"\\d", "a1", "\\0$1", "a\\0$1"},
      // Empty matches: one per position, never twice in one place.
      {"\\b", "ab cd", "|", "|ab| |cd|"},
      {"a|\\b", "ab", "X", "XbX"},
      {"\\b", "\xC3\xA9", "|", "\xC3\xA9"},
      {"[\xC3\xA9\xC3\xA8]", "\xC3\xA9t\xC3\xA8", "e", "ete"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern + " in " + c.text);
    EXPECT_EQ(compiled(c.pattern).replace_all(c.text, c.replacement), c.expected);
  }
}

TEST(Regex, SharedAcrossThreads) {
  const Regex re = compiled("w[o0]rd");
  std::vector<std::thread> threads;
  std::vector<int> hits(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 500; ++i) hits[t] += re.is_match(i % 2 ? "a w0rd here" : "nothing") ? 1 : 0;
    });
  }
  for (auto& thread : threads) thread.join();
  for (int count : hits) EXPECT_EQ(count, 250);
}

}  // namespace
}  // namespace qv
