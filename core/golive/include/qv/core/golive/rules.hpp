#pragma once
// Upload protection thresholds: when a destination counts as slow, how long trouble and
// calm must last, and how long pauses are. Every member has a default.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/json/read.hpp"

namespace qv::golive {

struct Rules {
  std::uint8_t slow_pct = 70;        // slow while under this share of the stream
  std::uint32_t trouble_s = 4;       // slow or skipping video this long before a pause
  std::uint32_t calm_s = 10;         // calm this long before a paused destination returns
  std::uint32_t first_pause_s = 60;  // each further pause doubles
  std::uint32_t max_pause_s = 600;
  std::optional<std::string> first_to_pause;  // a destination id
  bool operator==(const Rules&) const = default;
};
QV_JSON_RECORD(Rules,
               field("slow_pct", &Self::slow_pct, defaulted),
               field("trouble_s", &Self::trouble_s, defaulted),
               field("calm_s", &Self::calm_s, defaulted),
               field("first_pause_s", &Self::first_pause_s, defaulted),
               field("max_pause_s", &Self::max_pause_s, defaulted),
               field("first_to_pause", &Self::first_to_pause, defaulted))

}  // namespace qv::golive
