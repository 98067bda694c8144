#pragma once
// Frames the studio missed in the latest window, by cause and by second: the member
// "missed_recent" of the engine figures. Written only, as a value tree. Plain value; any thread.
#include <cstdint>
#include <vector>

#include "qv/json/read.hpp"

namespace qv::diagnostics {

struct MissedRecent {
  std::uint32_t window_s = 0;
  std::uint64_t render = 0;
  std::uint64_t gpu = 0;
  std::uint64_t encode = 0;
  std::uint64_t skipped = 0;
  std::uint64_t resize = 0;
  std::vector<std::uint32_t> per_second;  // oldest first, the current second last
  bool upload_trouble = false;
  bool operator==(const MissedRecent&) const = default;
};
QV_JSON_RECORD(MissedRecent,
               field("window_s", &Self::window_s),
               field("render", &Self::render),
               field("gpu", &Self::gpu),
               field("encode", &Self::encode),
               field("skipped", &Self::skipped),
               field("resize", &Self::resize),
               field("per_second", &Self::per_second),
               field("upload_trouble", &Self::upload_trouble))

}  // namespace qv::diagnostics
