#pragma once
// Link: the quality of a sending connection, the `link` member of an output's status.
// Only written, as a value; a share that is not finite is written as null.
// Plain value; any thread.
#include <cstdint>

#include "qv/json/read.hpp"

namespace qv::studio {

struct Link {
  std::uint32_t rtt_ms = 0;
  float lost_pct = 0;
  float resent_pct = 0;
};
QV_JSON_RECORD(Link,
    field("rtt_ms", &Self::rtt_ms),
    field("lost_pct", &Self::lost_pct),
    field("resent_pct", &Self::resent_pct))

// The name the output status uses for the same figures.
using LinkQuality = Link;

}  // namespace qv::studio
