#include "qv/core/moderation/matching_text.hpp"

#include <gtest/gtest.h>

namespace qv::moderation {
namespace {

TEST(MatchingText, Normalize) {
  struct Case {
    std::string_view text;
    std::string_view normalized;
  };
  const Case cases[] = {
      {"\xEF\xAC\x81", "fi"},  // ligature unfolded
      {"\xC3\xA9", "e"},       // accent removed after decomposition
      {"a\xE2\x80\x8B"
       "b",
       "ab"},                                      // zero-width space
      {"a\t\nb\r\x0B\x0C", "a\t\nb\r\x0B\x0C"},    // the white-space controls stay
      {"ding\x07!", "ding!"},                      // bell dropped
      {"x\x7F\xC2\x80y\xC2\x85z", "xy\xC2\x85z"},  // C1 controls go, next line stays
      {"Keep Case, Punct.", "Keep Case, Punct."},
      {"\xEF\xBC\xA1", "A"},                           // full-width
      {"o\xCC\x81\xEF\xB8\x8F\xF3\xA0\x80\x81", "o"},  // combining accent, variation selector, tag
      {"\xE2\x80\xAE"
       "evil\xE2\x81\xA0",
       "evil"},  // override and word joiner
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(normalize_for_matching(c.text), c.normalized) << c.text;
}

TEST(MatchingText, Skeleton) {
  struct Case {
    std::string_view text;
    std::string_view skeleton;
  };
  const Case cases[] = {
      {"F0LL0W3R$", "folowers"},
      {"\xEF\xBC\xB3\xEF\xBD\x90\xEF\xBD\x81\xEF\xBD\x8D", "spam"},  // full-width
      {"\xD1\x95\xD1\x80\xD0\xB0\xD0\xBC", "spam"},                  // Cyrillic look-alikes
      {"b.u.y", "buy"},
      {"hello!", "heloi"},
      {"I <3 U", "ieu"},
      {"a bb c", "a b c"},
      {"s p a m", "spam"},
      {"sppaaam", "spam"},
      {"b u y followers", "buy folowers"},
      {"2 6", "26"},
      {"  ,. ;: ~ ", ""},
      {"", ""},
      {"f\xE2\x80\x8Bo\xC2\xAD"
       "o",
       "fo"},  // invisibles don't split words
      {"caf\xC3\xA9 OK", "cafe ok"},
      {"a\x07"
       "bc",
       "a bc"},                    // a control separates like punctuation
      {"\xCE\x91\xCE\x92", "ab"},  // Greek capitals lower-case then map
  };
  for (const Case& c : cases) EXPECT_EQ(lookalike_skeleton(c.text), c.skeleton) << c.text;
}

TEST(MatchingText, LookalikeLetter) {
  EXPECT_EQ(lookalike_letter(U'4'), U'a');
  EXPECT_EQ(lookalike_letter(0x0445), U'x');
  EXPECT_EQ(lookalike_letter(U'2'), U'2');
  EXPECT_EQ(lookalike_letter(U'6'), U'6');
  EXPECT_EQ(lookalike_letter(U'z'), U'z');
}

}  // namespace
}  // namespace qv::moderation
