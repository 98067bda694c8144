#pragma once
// The small set of named time zones the program knows, with their daylight-saving
// rules built in (no zone database). Pure integer arithmetic; any thread.
#include <cstdint>
#include <optional>
#include <string_view>

namespace qv::labels {

// True exactly for the built-in names; compared byte for byte (no case folding,
// no trimming, no aliases).
[[nodiscard]] bool is_supported_timezone(std::string_view name);

// Minutes east of UTC in force in the zone at `at_ms` (Unix ms); nothing for an
// unknown name. Daylight-saving periods follow the zone's current rules for every year.
[[nodiscard]] std::optional<std::int32_t> zone_offset_minutes(std::string_view name,
                                                              std::int64_t at_ms);

// Day number (days since 1970-01-01) of the last Sunday of that month (1..12).
[[nodiscard]] std::int64_t last_sunday_of_month(std::int64_t year, unsigned month);

}  // namespace qv::labels
