#include "qv/core/labels/count_text.hpp"

#include "qv/text/white_space.hpp"

namespace qv::labels {

std::string format_count(std::int64_t count, std::string_view noun) {
  std::string_view word = trim_unicode_ws(noun);
  if (count == 1 && word.size() >= 2 && word.ends_with('s') && !word.ends_with("ss")) {
    word.remove_suffix(1);
  }
  std::string out = format_thousands(count);
  out.push_back(' ');
  out.append(word);
  return out;
}

std::string format_count_plain(std::uint64_t count, std::string_view singular,
                               std::string_view plural) {
  std::string out = std::to_string(count);
  out.push_back(' ');
  out.append(count == 1 ? singular : plural);
  return out;
}

}  // namespace qv::labels
