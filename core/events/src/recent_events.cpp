#include "qv/core/events/recent_events.hpp"

#include <algorithm>
#include <limits>

namespace qv {
namespace {

// now - then without overflow; far-apart times saturate.
std::int64_t elapsed(std::int64_t now, std::int64_t then) {
  std::int64_t d = 0;
  if (!__builtin_sub_overflow(now, then, &d)) return d;
  return now > then ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace

void RecentEvents::drop_oldest() {
  const auto& [key, at] = queue_.front();
  // A newer sighting of the same key owns the index entry; leave it.
  if (const auto it = index_.find(key); it != index_.end() && it->second == at) index_.erase(it);
  queue_.pop_front();
}

bool RecentEvents::check_and_record(const Event& e, std::int64_t now_ms) {
  while (!queue_.empty() && elapsed(now_ms, queue_.front().second) > window_ms_) drop_oldest();

  DedupeKey key = event_dedupe_key(e);
  if (const auto it = index_.find(key); it != index_.end()) {
    const std::int64_t span = key.hashed ? std::min(window_ms_, kHashedSpanMs) : window_ms_;
    if (elapsed(now_ms, it->second) <= span) return false;
    it->second = now_ms;
  } else {
    index_.emplace(key, now_ms);
  }
  queue_.emplace_back(std::move(key), now_ms);
  while (queue_.size() > capacity_) drop_oldest();
  return true;
}

}  // namespace qv
