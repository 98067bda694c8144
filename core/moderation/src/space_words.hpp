#pragma once
// Splitting text that has already been joined with single spaces.
#include <string_view>
#include <vector>

namespace qv::moderation {

// The pieces between single spaces, empty ones kept; "" gives one empty piece.
[[nodiscard]] inline std::vector<std::string_view> split_single_spaces(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (true) {
    const std::size_t space = text.find(' ', start);
    if (space == std::string_view::npos) {
      words.push_back(text.substr(start));
      return words;
    }
    words.push_back(text.substr(start, space - start));
    start = space + 1;
  }
}

}  // namespace qv::moderation
