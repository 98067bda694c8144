#pragma once
// Broadcasts a platform reports back: the most recent one of the channel and one the
// program scheduled ahead. Plain values; any thread.
#include <cstdint>
#include <string>

namespace qv {

struct LastBroadcast {
  std::string video_id;
  std::int64_t started_at_ms = 0;  // Unix milliseconds

  friend bool operator==(const LastBroadcast&, const LastBroadcast&) = default;
};

struct ScheduledBroadcast {
  std::string id;
  std::string watch_url;

  friend bool operator==(const ScheduledBroadcast&, const ScheduledBroadcast&) = default;
};

}  // namespace qv
