#include <qv/text/white_space.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

TEST(WhiteSpace, TrimsUnicodeWhiteSpace) {
  struct Case {
    std::string input;
    std::string both;
    std::string start;
    std::string end;
  };
  const Case cases[] = {
      {"", "", "", ""},
      {"   ", "", "", ""},
      {"  a b  ", "a b", "a b  ", "  a b"},
      {"\xE3\x80\x80x\xC2\xA0", "x", "x\xC2\xA0", "\xE3\x80\x80x"},  // ideographic space, NBSP
      {"\xC2\x85" "a\t\n", "a", "a\t\n", "\xC2\x85" "a"},              // next line
      // Zero-width space is invisible but not white space.
      {"\xE2\x80\x8Bx\xE2\x80\x8B", "\xE2\x80\x8Bx\xE2\x80\x8B", "\xE2\x80\x8Bx\xE2\x80\x8B",
       "\xE2\x80\x8Bx\xE2\x80\x8B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(trim_unicode_ws(c.input), c.both);
    EXPECT_EQ(trim_start_unicode_ws(c.input), c.start);
    EXPECT_EQ(trim_end_unicode_ws(c.input), c.end);
  }
}

TEST(WhiteSpace, SplitsIntoWords) {
  struct Case {
    std::string input;
    std::vector<std::string_view> words;
  };
  const Case cases[] = {
      {"", {}},
      {" \t ", {}},
      {"a", {"a"}},
      {"  hello\xE3\x80\x80w\xC3\xB6rld\t!  ", {"hello", "w\xC3\xB6rld", "!"}},
      {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7 x", {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", "x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(split_unicode_ws(c.input), c.words);
  }
}

}  // namespace
}  // namespace qv
