#pragma once
// Cue: one caption of a clip, an element of the `cues` list of the captions body.
// Only read; unknown members are refused. Plain value; any thread.
#include <cstdint>
#include <string>

#include "qv/json/read.hpp"

namespace qv::studio {

struct Cue {
  // From the clip's start.
  std::uint64_t start_ms = 0;
  std::uint64_t end_ms = 0;
  std::string text;

  friend bool operator==(const Cue&, const Cue&) = default;
};
QV_JSON_STRICT_RECORD(Cue,
    field("start_ms", &Self::start_ms),
    field("end_ms", &Self::end_ms),
    field("text", &Self::text))

}  // namespace qv::studio
