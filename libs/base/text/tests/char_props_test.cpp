#include <qv/text/char_props.hpp>

#include <gtest/gtest.h>

#include <cstdint>

namespace qv {
namespace {

TEST(CharProps, AnswersUnicodeProperties) {
  struct Case {
    char32_t c;
    bool white_space;
    bool alphabetic;
    bool numeric;
    bool uppercase;
    bool control;
  };
  const Case cases[] = {
      {U' ', true, false, false, false, false},
      {U'\t', true, false, false, false, true},
      {0x0085, true, false, false, false, true},    // next line
      {0x00A0, true, false, false, false, false},   // no-break space
      {0x1680, true, false, false, false, false},   // ogham space mark
      {0x3000, true, false, false, false, false},   // ideographic space
      {0x200B, false, false, false, false, false},  // zero-width space is not white space
      {0xFEFF, false, false, false, false, false},
      {U'a', false, true, false, false, false},
      {U'Z', false, true, false, true, false},
      {0x00E9, false, true, false, false, false},   // é
      {0x0130, false, true, false, true, false},    // İ
      {0x03A3, false, true, false, true, false},    // Σ
      {0x01C5, false, true, false, false, false},   // ǅ is title case, not upper case
      {0x0301, false, false, false, false, false},  // combining acute
      {0x4E00, false, true, false, false, false},   // 一
      {U'5', false, false, true, false, false},
      {0x0663, false, false, true, false, false},   // Arabic-Indic three
      {0x2167, false, true, true, true, false},     // Roman numeral eight
      {0x00BD, false, false, true, false, false},   // ½
      {U'_', false, false, false, false, false},
      {U'!', false, false, false, false, false},
      {0x1F600, false, false, false, false, false},
      {0x1F, false, false, false, false, true},
      {0x7F, false, false, false, false, true},
      {0x9F, false, false, false, false, true},
      {0x7E, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<std::uint32_t>(c.c));
    EXPECT_EQ(is_white_space(c.c), c.white_space);
    EXPECT_EQ(is_alphabetic(c.c), c.alphabetic);
    EXPECT_EQ(is_numeric(c.c), c.numeric);
    EXPECT_EQ(is_alphanumeric(c.c), c.alphabetic || c.numeric);
    EXPECT_EQ(is_uppercase(c.c), c.uppercase);
    EXPECT_EQ(is_control(c.c), c.control);
  }
}

}  // namespace
}  // namespace qv
