#pragma once
// The stream health score of the built-in studio while it streams: a score from 0 to
// 100, a one-word verdict and the worst problem with what to do about it, judged over
// the last few readings of the studio's counters. Pure; the caller owns the window.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "qv/json/read.hpp"

namespace qv::health {

// One reading of the studio's counters; counters only grow while a stream runs.
struct HealthSample {
  std::uint64_t engine_frames = 0;
  std::uint64_t engine_lagged = 0;
  std::uint64_t engine_encoded = 0;
  std::uint64_t engine_skipped = 0;
  std::uint64_t stream_frames = 0;
  std::uint64_t stream_bytes = 0;
  std::uint64_t stream_dropped = 0;
  std::uint64_t platform_dropped = 0;  // summed over the push destinations
  double cpu = 0;                      // percent
  std::uint64_t encoding_ms = 0;       // total encoder busy time
  std::uint64_t at_ms = 0;
  std::uint8_t quality = 100;          // what auto quality allows, percent
  bool reconnecting = false;
  bool platform_paused = false;  // upload protection paused a destination
  friend bool operator==(const HealthSample&, const HealthSample&) = default;
};

// The last readings, oldest first; at most kHealthWindowMax.
struct HealthWindow {
  std::deque<HealthSample> readings;
};
inline constexpr std::size_t kHealthWindowMax = 6;

struct StreamHealth {
  std::uint8_t score = 100;
  std::string verdict;  // "great", "good", "shaky" or "poor"
  std::optional<std::string> reason;
  std::optional<std::string> detail;
  friend bool operator==(const StreamHealth&, const StreamHealth&) = default;
};
QV_JSON_RECORD(StreamHealth, field("score", &Self::score), field("verdict", &Self::verdict),
               field("reason", &Self::reason, omit_if_none), field("detail", &Self::detail, omit_if_none))

// Adds the sample to the window (a counter going backwards starts a new window) and
// judges the window.
[[nodiscard]] StreamHealth score_stream_health(HealthWindow& window, const HealthSample& sample);

// The share (0 to 1) of lagged frames that came while the encoder was busy more than
// 60% of the time; 0 when no frame lagged.
[[nodiscard]] double encoder_busy_share(const HealthWindow& window);

}  // namespace qv::health
