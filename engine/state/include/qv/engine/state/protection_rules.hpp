#pragma once
// New stream protection rules for a running protection. Used under the protection's
// own lock, which the caller holds.
#include <cstdint>
#include <string>
#include <vector>

#include "qv/core/golive/rules.hpp"

namespace qv::engine {

// The members of the stream protection that a rules change touches.
struct Protection {
  // Destinations paused at this moment.
  std::vector<std::string> held;
  // Length of the next pause, in seconds.
  std::uint64_t pause_s = 0;
  std::uint32_t pauses = 0;
  golive::Rules rules;

  // Takes the new rules; the pacing restarts from them only while nothing is held,
  // otherwise when the protection resets itself.
  void set_rules(golive::Rules new_rules);
};

}  // namespace qv::engine
