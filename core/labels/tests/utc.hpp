#pragma once
// Readable UTC instants for the tables.
#include <cstdint>

#include "qv/time/civil.hpp"

namespace qv::labels::testing {

constexpr std::int64_t kMs = 1;

inline std::int64_t utc(std::int64_t y, unsigned mo, unsigned d, std::int64_t h = 0,
                        std::int64_t mi = 0) {
  return (days_from_civil(CivilDate{y, mo, d}) * 86'400 + h * 3'600 + mi * 60) * 1'000;
}

}  // namespace qv::labels::testing
