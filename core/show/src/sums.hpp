#pragma once
// Saturating sums and ASCII-folded names shared by the credits and the recap.
#include <limits>
#include <string>
#include <string_view>

#include "qv/text/ascii_case.hpp"

namespace qv::show::detail {

template <class T>
[[nodiscard]] T sat_add(T a, T b) {
  T r{};
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
  return r;
}

using qv::ascii_lower;

}  // namespace qv::show::detail
