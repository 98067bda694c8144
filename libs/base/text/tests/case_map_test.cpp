#include <qv/text/case_map.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace qv {
namespace {

TEST(CaseMap, MapsWholeTextsWithFullMappings) {
  struct Case {
    std::string input;
    std::string lower;
    std::string upper;
    std::string lower_each;
  };
  const Case cases[] = {
      {"Hello World", "hello world", "HELLO WORLD", "hello world"},
      {"stra\xC3\x9F" "e", "stra\xC3\x9F" "e", "STRASSE", "stra\xC3\x9F" "e"},
      // İ keeps its dot as a combining mark; the root locale has no Turkish rules.
      {"\xC4\xB0I", "i\xCC\x87i", "\xC4\xB0I", "i\xCC\x87i"},
      // Final sigma needs context, so only whole-text lower-casing applies it.
      {"\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3", "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82", "\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3",
       "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x83"},
      // ΣΑΣ ς: a small final sigma already written stays as it is.
      {"\xCE\xA3\xCE\x91\xCE\xA3 \xCF\x82", "\xCF\x83\xCE\xB1\xCF\x82 \xCF\x82", "\xCE\xA3\xCE\x91\xCE\xA3 \xCE\xA3",
       "\xCF\x83\xCE\xB1\xCF\x83 \xCF\x82"},
      {"\xEF\xAC\x81", "\xEF\xAC\x81", "FI", "\xEF\xAC\x81"},  // ﬁ ligature
      {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82",
       "\xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2", "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
      {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB",
       "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB"},
      {"A\xFF", "a\xEF\xBF\xBD", "A\xEF\xBF\xBD", "a\xEF\xBF\xBD"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(to_lower(c.input), c.lower);
    EXPECT_EQ(to_upper(c.input), c.upper);
    EXPECT_EQ(to_lower_each_char(c.input), c.lower_each);
  }
}

TEST(CaseMap, MapsSingleCharacters) {
  struct Case {
    char32_t c;
    std::string lower;
    std::string upper;
  };
  const Case cases[] = {
      {U'A', "a", "A"},
      {U'z', "z", "Z"},
      {0x00DF, "\xC3\x9F", "SS"},                  // ß
      {0x0130, "i\xCC\x87", "\xC4\xB0"},           // İ
      {0x03A3, "\xCF\x83", "\xCE\xA3"},            // Σ alone is a plain sigma
      {0x0149, "\xC5\x89", "\xCA\xBCN"},           // ŉ
      {0x01C5, "\xC7\x86", "\xC7\x84"},            // ǅ
      {0x1F600, "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<std::uint32_t>(c.c));
    EXPECT_EQ(lower_char(c.c), c.lower);
    EXPECT_EQ(upper_char(c.c), c.upper);
  }
}

}  // namespace
}  // namespace qv
