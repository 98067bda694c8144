#pragma once
// The calendar month containing an instant, in a streamer's own time zone, as Unix
// milliseconds. Never fails: offsets are clamped, overflowing sums saturate. Pure; any thread.
#include <cstdint>
#include <optional>
#include <string_view>

namespace qv::labels {

// [start_ms, end_ms): end_ms is the start of the following month.
struct MonthBounds {
  std::int64_t start_ms = 0;
  std::int64_t end_ms = 0;
  friend bool operator==(const MonthBounds&, const MonthBounds&) = default;
};

// At a fixed offset in minutes east of UTC, clamped to -720 … +840.
[[nodiscard]] MonthBounds month_start_ms(std::int64_t now_ms, std::int32_t offset_minutes);

// In the named zone, with local midnights in the offset in force at each bound; an
// absent or unsupported name uses month_start_ms(now_ms, fallback_offset_minutes).
[[nodiscard]] MonthBounds month_bounds_ms(std::int64_t now_ms,
                                          std::optional<std::string_view> zone_name,
                                          std::int32_t fallback_offset_minutes);

}  // namespace qv::labels
