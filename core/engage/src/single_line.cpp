#include "qv/core/engage/single_line.hpp"

#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"

namespace qv::engage {

std::string single_line(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool gap = false;
  for (std::size_t i = 0; i < text.size();) {
    const DecodedChar c = decode_char(text, i);
    if (is_white_space(c.value) || is_control(c.value)) {
      gap = true;
    } else {
      if (gap && !out.empty()) out.push_back(' ');
      gap = false;
      out.append(text.substr(i, c.size));
    }
    i += c.size;
  }
  return out;
}

}  // namespace qv::engage
