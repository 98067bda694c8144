#include <qv/constant_time.hpp>

#include <cstddef>

namespace qv {

bool constant_time_equal(ByteView a, ByteView b) noexcept {
  const std::size_t longest = a.size() > b.size() ? a.size() : b.size();
  // Accumulate instead of returning early, so the time says nothing about where
  // the first difference is.
  std::size_t diff = a.size() ^ b.size();
  for (std::size_t i = 0; i < longest; ++i) {
    const std::uint8_t x = i < a.size() ? a[i] : 0;
    const std::uint8_t y = i < b.size() ? b[i] : 0;
    diff |= static_cast<std::size_t>(x ^ y);
  }
  volatile std::size_t sink = diff;
  return sink == 0;
}

}  // namespace qv
