#include "group_scan.hpp"

#include <vector>

namespace qv::detail {

GroupScan scan_groups(std::string_view pattern, std::size_t nest_limit) {
  enum class State { Normal, Class, Quote };
  GroupScan scan;
  std::vector<std::size_t> open;
  State state = State::Normal;
  const std::size_t n = pattern.size();
  auto next_is = [&](std::size_t i, char c) { return i + 1 < n && pattern[i + 1] == c; };

  for (std::size_t i = 0; i < n;) {
    const char c = pattern[i];
    switch (state) {
      case State::Quote:
        if (c == '\\' && next_is(i, 'E')) {
          state = State::Normal;
          i += 2;
        } else {
          ++i;
        }
        break;
      case State::Class:
        if (c == '\\') {
          i += 2;
        } else if (c == '[' && next_is(i, ':') && pattern.find(":]", i + 2) != std::string_view::npos) {
          i = pattern.find(":]", i + 2) + 2;
        } else {
          if (c == ']') state = State::Normal;
          ++i;
        }
        break;
      case State::Normal:
        if (c == '\\') {
          if (next_is(i, 'Q')) state = State::Quote;
          i += 2;
          break;
        }
        if (c == '[') {
          // A "]" right after "[" or "[^" is a member, not the end.
          state = State::Class;
          ++i;
          if (i < n && pattern[i] == '^') ++i;
          if (i < n && pattern[i] == ']') ++i;
          break;
        }
        if (c == '(') {
          open.push_back(i);
          if (open.size() > nest_limit && !scan.too_deep) scan.too_deep = i;
        } else if (c == ')') {
          if (!open.empty()) {
            open.pop_back();
          } else if (!scan.unexpected_close) {
            scan.unexpected_close = i;
          }
        }
        ++i;
        break;
    }
  }
  if (!open.empty()) scan.unclosed = open.back();
  return scan;
}

}  // namespace qv::detail
