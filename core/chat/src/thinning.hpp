#pragma once
// Thinning of the bounded time books: drop the older half by the median time, then,
// if that was not enough, arbitrary entries down to the bound.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

namespace qv::chat::detail {

// Removes every entry whose time (by `time_of`) is at or before the median (the
// element at index n/2 of the times in ascending order) while more than `keep` remain;
// then removes entries from the front until at most `keep` remain.
template <class Map, class TimeOf>
void thin_by_median(Map& map, std::size_t keep, TimeOf time_of) {
  if (map.size() > keep) {
    std::vector<std::int64_t> times;
    times.reserve(map.size());
    for (const auto& entry : map) times.push_back(time_of(entry.second));
    const auto mid = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), mid, times.end());
    const std::int64_t median = *mid;
    std::erase_if(map, [&](const auto& entry) { return time_of(entry.second) <= median; });
  }
  while (map.size() > keep) map.erase(map.begin());
}

}  // namespace qv::chat::detail
