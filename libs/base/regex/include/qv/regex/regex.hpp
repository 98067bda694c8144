#pragma once
// A compiled regular expression (RE2: linear time, no backreferences, no
// look-around). Immutable once built; copies share it; any thread.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace re2 {
class RE2;
}

namespace qv {

class Regex {
 public:
  // A match as byte offsets into the searched text.
  struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
    friend bool operator==(const Span&, const Span&) = default;
  };

  // Whether the expression matches anywhere in the text.
  [[nodiscard]] bool is_match(std::string_view text) const;

  // The leftmost match that starts at or after `from` (a byte offset). Text before
  // `from` still counts as context for anchors and word boundaries.
  [[nodiscard]] std::optional<Span> find(std::string_view text, std::size_t from = 0) const;

  // Every non-overlapping match replaced by `replacement`, taken literally. An
  // empty match right where the previous match ended is skipped.
  [[nodiscard]] std::string replace_all(std::string_view text, std::string_view replacement) const;

  [[nodiscard]] const std::string& pattern() const;

  explicit Regex(std::shared_ptr<const re2::RE2> compiled);

 private:
  std::shared_ptr<const re2::RE2> re_;
};

}  // namespace qv
