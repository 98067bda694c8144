#pragma once
// One answered points-balance request per viewer per 15 seconds. Not thread-safe:
// ChatState keeps it behind a mutex.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "qv/core/events/platform.hpp"

namespace qv::engine {

class BalanceCooldowns {
 public:
  static constexpr std::int64_t kGapMs = 15'000;
  static constexpr std::size_t kPruneAbove = 9'999;

  // True, booking now, when the viewer's last answered request is more than 14,999 ms old.
  [[nodiscard]] bool try_take(Platform platform, std::string_view user_id, std::int64_t now_ms);

  [[nodiscard]] std::size_t size() const { return last_.size(); }

 private:
  std::map<std::pair<Platform, std::string>, std::int64_t, std::less<>> last_;
};

}  // namespace qv::engine
