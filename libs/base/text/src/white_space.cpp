#include <qv/text/white_space.hpp>

#include <qv/text/char_props.hpp>
#include <qv/text/utf8.hpp>

namespace qv {

std::string_view trim_start_unicode_ws(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const DecodedChar c = decode_char(text, i);
    if (!is_white_space(c.value)) break;
    i += c.size;
  }
  return text.substr(i);
}

std::string_view trim_end_unicode_ws(std::string_view text) {
  std::size_t end = 0;
  for (std::size_t i = 0; i < text.size();) {
    const DecodedChar c = decode_char(text, i);
    i += c.size;
    if (!is_white_space(c.value)) end = i;
  }
  return text.substr(0, end);
}

std::string_view trim_unicode_ws(std::string_view text) { return trim_end_unicode_ws(trim_start_unicode_ws(text)); }

std::vector<std::string_view> split_unicode_ws(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  bool in_word = false;
  for (std::size_t i = 0; i < text.size();) {
    const DecodedChar c = decode_char(text, i);
    const bool space = is_white_space(c.value);
    if (space && in_word) words.push_back(text.substr(start, i - start));
    if (!space && !in_word) start = i;
    in_word = !space;
    i += c.size;
  }
  if (in_word) words.push_back(text.substr(start));
  return words;
}

}  // namespace qv
