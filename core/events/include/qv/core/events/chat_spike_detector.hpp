#pragma once
// Notices when live chat suddenly gets much busier than usual (a moment worth a
// marker): counts messages in 5-second slots over the last 5 minutes. Not
// thread-safe: the event intake holds it behind its own mutex.
#include <cstdint>
#include <deque>

namespace qv {

class ChatSpikeDetector {
 public:
  struct Observation {
    bool spike = false;
    std::uint32_t count = 0;  // messages in the last 30 seconds
    friend bool operator==(const Observation&, const Observation&) = default;
  };

  // Counts one live chat message at `now_ms`. A spike needs at least `minimum` messages
  // in 30 seconds, `factor` times the usual rate, a minute of history, and 2 minutes
  // since the last spike. A time before the newest slot changes nothing: (false, 0).
  [[nodiscard]] Observation observe(std::int64_t now_ms, std::uint32_t factor, std::uint32_t minimum);

 private:
  struct Slot {
    std::int64_t slot = 0;
    std::uint32_t count = 0;
  };

  bool fired_ = false;
  std::int64_t last_fired_ = 0;
  std::deque<Slot> slots_;  // oldest first
};

}  // namespace qv
