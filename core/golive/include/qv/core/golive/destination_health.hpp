#pragma once
// The health figures of one destination over one stream, kept in the stream health
// history. Every member is written; what was not measured is null.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/json/error.hpp"
#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv::golive {

struct DestinationHealthSnapshot {
  std::string platform;  // display text
  std::string target;    // display text, e.g. the channel's name
  std::string state;     // the state's name when the snapshot was taken
  std::uint32_t kbps = 0;
  std::uint64_t dropped_frames = 0;
  std::uint64_t total_frames = 0;
  std::optional<std::uint32_t> rtt_ms;
  std::optional<float> lost_pct;  // 3.2 means 3.2 %
  std::uint32_t reconnects = 0;
  std::optional<std::string> last_error;
  bool operator==(const DestinationHealthSnapshot&) const = default;
};
QV_JSON_RECORD(DestinationHealthSnapshot,
               field("platform", &Self::platform),
               field("target", &Self::target),
               field("state", &Self::state),
               field("kbps", &Self::kbps),
               field("dropped_frames", &Self::dropped_frames),
               field("total_frames", &Self::total_frames),
               field("rtt_ms", &Self::rtt_ms),
               field("lost_pct", &Self::lost_pct),
               field("reconnects", &Self::reconnects),
               field("last_error", &Self::last_error))

// A JSON array of snapshots; one bad element fails the whole list.
[[nodiscard]] Result<std::vector<DestinationHealthSnapshot>, json::Error> read_destination_health_list(
    std::string_view text);

}  // namespace qv::golive
