#pragma once
// Comparison of secrets (tokens, MACs, challenge answers) whose running time
// does not depend on where the inputs differ. Any thread.
#include <qv/bytes.hpp>
#include <string_view>

namespace qv {

// True only for equal lengths and equal bytes. Every position up to the longer
// length is visited, a missing byte counting as 0.
[[nodiscard]] bool constant_time_equal(ByteView a, ByteView b) noexcept;
[[nodiscard]] inline bool constant_time_equal(std::string_view a, std::string_view b) noexcept {
  return constant_time_equal(bytes_of(a), bytes_of(b));
}

}  // namespace qv
