#pragma once
// The local time zone (TZ, else the system's zone). Any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qv/time/civil.hpp"

namespace qv {

struct LocalTime {
  CivilDateTime civil;
  unsigned weekday = 0;  // 0 = Sunday
  std::int64_t utc_offset_seconds = 0;
};

// Local calendar parts of a Unix second; none when the C library cannot convert it.
[[nodiscard]] std::optional<LocalTime> local_time_at(std::int64_t unix_secs);

// strftime in the C locale (English day and month names) for a Unix second in local
// time. Empty when the conversion fails or the result is longer than 255 bytes.
[[nodiscard]] std::string format_local(std::int64_t unix_secs, const char* strftime_pattern);

// The Unix second of a local wall time. A time that occurs twice (clocks going back)
// gives the earlier instant; a time skipped by clocks going forward gives the moment of
// the change. None when the zone is unknown.
[[nodiscard]] std::optional<std::int64_t> local_to_unix_seconds(const CivilDateTime& local);

}  // namespace qv
