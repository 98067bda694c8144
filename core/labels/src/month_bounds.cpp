#include "qv/core/labels/month_bounds.hpp"

#include <algorithm>

#include "qv/core/labels/time_zone.hpp"
#include "qv/time/civil.hpp"
#include "saturating.hpp"

namespace qv::labels {
namespace {

using detail::kDayMs;
using detail::kMinuteMs;
using detail::sat_add;
using detail::sat_mul;
using detail::sat_sub;

struct MonthDays {
  std::int64_t first;       // day number of the 1st of the month
  std::int64_t next_first;  // day number of the 1st of the following month
};

MonthDays month_days_at(std::int64_t local_ms) {
  const CivilDate date = civil_from_days(floor_div(local_ms, kDayMs));
  const CivilDate next =
      date.month == 12 ? CivilDate{date.year + 1, 1, 1} : CivilDate{date.year, date.month + 1, 1};
  return {days_from_civil(CivilDate{date.year, date.month, 1}), days_from_civil(next)};
}

// Local midnight of `day` as a UTC instant at `offset_minutes`.
std::int64_t midnight_utc(std::int64_t day, std::int64_t offset_minutes) {
  return sat_sub(sat_mul(day, kDayMs), offset_minutes * kMinuteMs);
}

}  // namespace

MonthBounds month_start_ms(std::int64_t now_ms, std::int32_t offset_minutes) {
  const std::int64_t offset = std::clamp<std::int64_t>(offset_minutes, -720, 840);
  const MonthDays days = month_days_at(sat_add(now_ms, offset * kMinuteMs));
  return {midnight_utc(days.first, offset), midnight_utc(days.next_first, offset)};
}

MonthBounds month_bounds_ms(std::int64_t now_ms, std::optional<std::string_view> zone_name,
                            std::int32_t fallback_offset_minutes) {
  if (!zone_name || !is_supported_timezone(*zone_name)) {
    return month_start_ms(now_ms, fallback_offset_minutes);
  }
  const std::string_view zone = *zone_name;
  const std::int64_t o1 = zone_offset_minutes(zone, now_ms).value_or(0);
  const MonthDays days = month_days_at(sat_add(now_ms, o1 * kMinuteMs));
  // Each bound is probed with the offset known so far, then placed at local midnight
  // in the offset actually in force there.
  const std::int64_t o2 = zone_offset_minutes(zone, midnight_utc(days.first, o1)).value_or(0);
  const std::int64_t o3 = zone_offset_minutes(zone, midnight_utc(days.next_first, o2)).value_or(0);
  return {midnight_utc(days.first, o2), midnight_utc(days.next_first, o3)};
}

}  // namespace qv::labels
