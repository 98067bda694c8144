#pragma once
// The duplicate-event window: remembers the keys of recent events with the time
// each was first seen, forgets them after `window_ms`, and holds at most `capacity`.
// Not thread-safe: the event intake owns it and calls it under its lock.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <utility>

#include "qv/core/events/event.hpp"
#include "qv/core/events/event_dedupe_key.hpp"

namespace qv {

class RecentEvents {
 public:
  // Content-hashed keys count as recent for at most this long, whatever the window.
  static constexpr std::int64_t kHashedSpanMs = 10'000;

  RecentEvents(std::int64_t window_ms, std::size_t capacity) : window_ms_(window_ms), capacity_(capacity) {}

  // True when the event is new (and records it at `now_ms`); false for a duplicate,
  // which changes nothing: the first-seen time stays.
  [[nodiscard]] bool check_and_record(const Event& e, std::int64_t now_ms);

  [[nodiscard]] std::size_t size() const { return index_.size(); }

 private:
  void drop_oldest();

  std::int64_t window_ms_;
  std::size_t capacity_;
  std::deque<std::pair<DedupeKey, std::int64_t>> queue_;  // oldest first; may hold stale pairs
  std::unordered_map<DedupeKey, std::int64_t, DedupeKeyHash> index_;
};

}  // namespace qv
