#include <qv/text/utf8.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace qv {
namespace {

const std::string kFffd = "\xEF\xBF\xBD";

TEST(Utf8, ValidatesCountsAndRepairsByMaximalSubparts) {
  struct Case {
    const char* name;
    std::string input;
    bool valid;
    std::size_t chars;
    std::string lossy;
  };
  const Case cases[] = {
      {"empty", "", true, 0, ""},
      {"ascii", "abc", true, 3, "abc"},
      {"two-byte", "caf\xC3\xA9", true, 4, "caf\xC3\xA9"},
      {"combining mark is its own scalar", "e\xCC\x81", true, 2, "e\xCC\x81"},
      {"zwj family is five scalars", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", true,
       5, "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"},
      {"largest scalar", "\xF4\x8F\xBF\xBF", true, 1, "\xF4\x8F\xBF\xBF"},
      {"stray byte", "a\xFF" "b", false, 3, "a" + kFffd + "b"},
      {"lone continuation", "\x80", false, 1, kFffd},
      {"encoded surrogate", "\xED\xA0\x80", false, 3, kFffd + kFffd + kFffd},
      {"overlong slash", "\xC0\xAF", false, 2, kFffd + kFffd},
      {"overlong three-byte", "\xE0\x80\xAF", false, 3, kFffd + kFffd + kFffd},
      {"past U+10FFFF", "\xF4\x90\x80\x80", false, 4, kFffd + kFffd + kFffd + kFffd},
      {"truncated four-byte is one subpart", "\xF0\x9F\x98", false, 1, kFffd},
      {"truncated three-byte before ascii", "\xE2\x82" "a", false, 2, kFffd + "a"},
      {"five-byte form", "\xF8\x88\x80\x80\x80", false, 5, kFffd + kFffd + kFffd + kFffd + kFffd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(is_valid_utf8(c.input), c.valid);
    EXPECT_EQ(char_count(c.input), c.chars);
    EXPECT_EQ(utf8_lossy(c.input), c.lossy);
    EXPECT_EQ(char_count(c.lossy), c.chars);
  }
}

TEST(Utf8, TruncatesWithoutSplittingACharacter) {
  struct Case {
    std::string input;
    std::size_t max;
    std::string expected;
  };
  const Case cases[] = {
      {"abc", 0, ""},
      {"abc", 2, "ab"},
      {"abc", 10, "abc"},
      {"h\xC3\xA9llo", 2, "h\xC3\xA9"},
      // The skin-tone modifier is a scalar of its own.
      {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBDx", 1, "\xF0\x9F\x91\x8D"},
      {"e\xCC\x81x", 1, "e"},
      // An ill-formed subsequence counts as the one character it is read as.
      {"\xF0\x9F\x98" "ab", 2, "\xF0\x9F\x98" "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(truncate_chars(c.input, c.max), c.expected);
  }
}

TEST(Utf8, EncodesScalarsAndReplacesNonScalars) {
  struct Case {
    char32_t value;
    std::string expected;
  };
  const Case cases[] = {
      {U'A', "A"},           {0xE9, "\xC3\xA9"},     {0x20AC, "\xE2\x82\xAC"},
      {0x1F600, "\xF0\x9F\x98\x80"}, {0xD800, kFffd}, {0x110000, kFffd},
  };
  for (const Case& c : cases) {
    std::string out;
    append_utf8(out, c.value);
    EXPECT_EQ(out, c.expected) << std::hex << static_cast<std::uint32_t>(c.value);
    const DecodedChar back = decode_char(out, 0);
    EXPECT_TRUE(back.valid);
    EXPECT_EQ(back.size, out.size());
  }
}

TEST(Utf8, KnowsCharacterBoundaries) {
  const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80";
  const bool expected[] = {true, true, false, true, false, false, false, true, false};
  for (std::size_t offset = 0; offset < std::size(expected); ++offset) {
    EXPECT_EQ(is_char_boundary(text, offset), expected[offset]) << offset;
  }
}

}  // namespace
}  // namespace qv
