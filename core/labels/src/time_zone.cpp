#include "qv/core/labels/time_zone.hpp"

#include <array>

#include "qv/time/civil.hpp"
#include "saturating.hpp"

namespace qv::labels {
namespace {

using detail::kDayMs;
using detail::kHourMs;
using detail::sat_add;
using detail::sat_mul;

enum class Rule { Fixed, Europe, NorthAmerica, Sydney };

struct Zone {
  std::string_view name;
  Rule rule;
  std::int32_t inside;   // offset during the yearly period
  std::int32_t outside;  // offset the rest of the year
  std::int64_t start_hour_utc;
  std::int64_t end_hour_utc;
};

constexpr std::array<Zone, 9> kZones{{
    {"UTC", Rule::Fixed, 0, 0, 0, 0},
    {"Asia/Tokyo", Rule::Fixed, 540, 540, 0, 0},
    {"Asia/Kolkata", Rule::Fixed, 330, 330, 0, 0},
    {"Europe/London", Rule::Europe, 60, 0, 1, 1},
    {"Europe/Berlin", Rule::Europe, 120, 60, 1, 1},
    {"America/New_York", Rule::NorthAmerica, -240, -300, 7, 6},
    {"America/Chicago", Rule::NorthAmerica, -300, -360, 8, 7},
    {"America/Los_Angeles", Rule::NorthAmerica, -420, -480, 10, 9},
    {"Australia/Sydney", Rule::Sydney, 600, 660, 16, 16},
}};

const Zone* find_zone(std::string_view name) {
  for (const Zone& z : kZones) {
    if (z.name == name) return &z;
  }
  return nullptr;
}

std::int64_t first_sunday_on_or_after(std::int64_t year, unsigned month) {
  const std::int64_t first = days_from_civil(CivilDate{year, month, 1});
  return first + (7 - weekday_from_days(first)) % 7;
}

std::int64_t at_hour(std::int64_t day, std::int64_t hour_utc) {
  return sat_add(sat_mul(day, kDayMs), hour_utc * kHourMs);
}

struct Period {
  std::int64_t start_day;
  std::int64_t end_day;
};

Period period_days(Rule rule, std::int64_t year) {
  switch (rule) {
    case Rule::Europe:
      return {last_sunday_of_month(year, 3), last_sunday_of_month(year, 10)};
    case Rule::NorthAmerica:
      return {first_sunday_on_or_after(year, 3) + 7, first_sunday_on_or_after(year, 11)};
    case Rule::Sydney:
      // The Saturday before the first Sunday: the change is at Sunday 02:00/03:00 local.
      return {first_sunday_on_or_after(year, 4) - 1, first_sunday_on_or_after(year, 10) - 1};
    case Rule::Fixed:
      break;
  }
  return {0, 0};
}

}  // namespace

bool is_supported_timezone(std::string_view name) { return find_zone(name) != nullptr; }

std::optional<std::int32_t> zone_offset_minutes(std::string_view name, std::int64_t at_ms) {
  const Zone* zone = find_zone(name);
  if (zone == nullptr) return std::nullopt;
  if (zone->rule == Rule::Fixed) return zone->outside;
  const std::int64_t year = civil_from_days(floor_div(at_ms, kDayMs)).year;
  const Period days = period_days(zone->rule, year);
  const std::int64_t start = at_hour(days.start_day, zone->start_hour_utc);
  const std::int64_t end = at_hour(days.end_day, zone->end_hour_utc);
  return at_ms >= start && at_ms < end ? zone->inside : zone->outside;
}

std::int64_t last_sunday_of_month(std::int64_t year, unsigned month) {
  const CivilDate next = month >= 12 ? CivilDate{year + 1, 1, 1} : CivilDate{year, month + 1, 1};
  const std::int64_t last_day = days_from_civil(next) - 1;
  return last_day - weekday_from_days(last_day);
}

}  // namespace qv::labels
