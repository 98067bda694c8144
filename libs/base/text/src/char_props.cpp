#include <qv/text/char_props.hpp>

#include <unicode/uchar.h>

namespace qv {
namespace {

UChar32 as_icu(char32_t c) { return static_cast<UChar32>(c); }

}  // namespace

bool is_white_space(char32_t c) { return u_isUWhiteSpace(as_icu(c)) != 0; }

bool is_alphabetic(char32_t c) { return u_isUAlphabetic(as_icu(c)) != 0; }

bool is_numeric(char32_t c) { return (U_GET_GC_MASK(as_icu(c)) & U_GC_N_MASK) != 0; }

bool is_alphanumeric(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  return is_alphabetic(c) || is_numeric(c);
}

bool is_uppercase(char32_t c) { return u_isUUppercase(as_icu(c)) != 0; }

}  // namespace qv
