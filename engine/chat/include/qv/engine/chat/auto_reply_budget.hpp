#pragma once
// How many auto-replies the bot may still post on a platform: a sliding window per
// platform (YouTube 2 per 60 s, the others 6 per 30 s) and a pause the platform asked
// for when it rate-limited a post. Not thread-safe: ChatState keeps it behind a mutex.
#include <cstdint>
#include <deque>
#include <map>
#include <optional>

#include "qv/core/events/platform.hpp"

namespace qv::engine {

class AutoReplyBudget {
 public:
  struct Limit {
    std::uint32_t max = 6;
    std::int64_t window_s = 30;
  };
  [[nodiscard]] static Limit limit(Platform platform);

  // 0 while paused; otherwise the maximum less the replies still inside the window.
  [[nodiscard]] std::uint32_t remaining(Platform platform, std::int64_t now_ms) const;
  // Drops the times that left the window, then books now when there is room.
  [[nodiscard]] bool take(Platform platform, std::int64_t now_ms);
  // No auto-reply on the platform until now + seconds (saturating).
  void pause(Platform platform, std::uint64_t seconds, std::int64_t now_ms);

 private:
  struct Slot {
    std::deque<std::int64_t> times;  // oldest first
    std::optional<std::int64_t> paused_until;
  };
  [[nodiscard]] static bool inside(const Limit& limit, std::int64_t time, std::int64_t now_ms);

  std::map<Platform, Slot> slots_;
};

}  // namespace qv::engine
