#include <qv/text/clean_name.hpp>

#include <qv/text/char_props.hpp>
#include <qv/text/utf8.hpp>

namespace qv {

bool is_clean_name(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    const DecodedChar c = decode_char(text, i);
    if (!c.valid || is_control(c.value) || count == kCleanNameMaxChars) return false;
    i += c.size;
  }
  return count > 0;
}

}  // namespace qv
