#pragma once
// Where the parentheses of an RE2 pattern open and close. RE2 reports an
// unbalanced group with the whole pattern and has no nesting bound of the size we
// want, so this walk supplies the byte offsets for both.
#include <cstddef>
#include <optional>
#include <string_view>

namespace qv::detail {

struct GroupScan {
  std::optional<std::size_t> too_deep;          // the first "(" past the nesting limit
  std::optional<std::size_t> unclosed;          // the innermost "(" never closed
  std::optional<std::size_t> unexpected_close;  // the first ")" with no "(" open
};

// Skips escapes, \Q...\E quotes and bracket classes (with [:name:] inside them).
[[nodiscard]] GroupScan scan_groups(std::string_view pattern, std::size_t nest_limit);

}  // namespace qv::detail
