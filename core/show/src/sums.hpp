#pragma once
// Saturating sums and ASCII-folded names shared by the credits and the recap.
#include <limits>
#include <string>
#include <string_view>

namespace qv::show::detail {

template <class T>
[[nodiscard]] T sat_add(T a, T b) {
  T r{};
  if (__builtin_add_overflow(a, b, &r)) return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
  return r;
}

[[nodiscard]] inline std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace qv::show::detail
