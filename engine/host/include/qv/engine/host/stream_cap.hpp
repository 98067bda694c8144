#pragma once
// The platforms' limits for the Studio's streams. A plain value; any thread.
#include <cstdint>

namespace qv::engine {

struct StreamCap {
  static constexpr std::uint32_t kNoCap = 2;

  // kNoCap lifts every limit; otherwise the limits apply, the bitrate one when bit 0 is set.
  std::uint32_t kind = kNoCap;
  std::uint32_t max_kbps = 0;
  std::uint32_t keyframe_s = 0;  // 0 keeps the Studio's own setting
  bool h264_only = false;
  bool no_bframes = false;

  friend bool operator==(const StreamCap&, const StreamCap&) = default;
};

}  // namespace qv::engine
