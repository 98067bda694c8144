#include <qv/text/normalize.hpp>

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

TEST(Normalize, CompatibilityForms) {
  struct Case {
    const char* name;
    std::string input;
    std::string kc;
    std::string kd;
  };
  const Case cases[] = {
      {"ascii", "hello", "hello", "hello"},
      {"ligature", "\xEF\xAC\x81", "fi", "fi"},
      {"full-width with ideographic space",
       "\xEF\xBC\xA8\xEF\xBC\xA5\xEF\xBC\xAC\xEF\xBC\xAC\xEF\xBC\xAF\xE3\x80\x80\xEF\xBC\xB7\xEF\xBC\xAF\xEF\xBC\xB2"
       "\xEF\xBC\xAC\xEF\xBC\xA4",
       "HELLO WORLD", "HELLO WORLD"},
      {"precomposed", "\xC3\xA9", "\xC3\xA9", "e\xCC\x81"},
      {"combining mark composes", "e\xCC\x81", "\xC3\xA9", "e\xCC\x81"},
      {"marks reordered canonically", "d\xCC\x87\xCC\xA3", "\xE1\xB8\x8D\xCC\x87", "d\xCC\xA3\xCC\x87"},
      {"angstrom sign", "\xE2\x84\xAB", "\xC3\x85", "A\xCC\x8A"},
      {"circled digit and superscript", "\xE2\x91\xA0x\xC2\xB2", "1x2", "1x2"},
      {"hangul", "\xE1\x84\x80\xE1\x85\xA1", "\xEA\xB0\x80", "\xE1\x84\x80\xE1\x85\xA1"},
      {"zwj emoji untouched", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB",
       "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB", "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB"},
      {"ill-formed", "a\xC3", "a\xEF\xBF\xBD", "a\xEF\xBF\xBD"},
      {"empty", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nfkc(c.input), c.kc);
    EXPECT_EQ(nfkd(c.input), c.kd);
  }
}

}  // namespace
}  // namespace qv
