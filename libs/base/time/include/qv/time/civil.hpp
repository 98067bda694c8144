#pragma once
// Proleptic Gregorian calendar arithmetic on day numbers (days since 1970-01-01).
#include <cstdint>

namespace qv {

struct CivilDate {
  std::int64_t year = 1970;
  unsigned month = 1;  // 1..12
  unsigned day = 1;    // 1..31
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// Calendar parts of a Unix second, in UTC or after a zone's offset was added.
struct CivilDateTime {
  CivilDate date;
  unsigned hour = 0;
  unsigned minute = 0;
  unsigned second = 0;
  friend bool operator==(const CivilDateTime&, const CivilDateTime&) = default;
};

[[nodiscard]] std::int64_t days_from_civil(CivilDate d);
[[nodiscard]] CivilDate civil_from_days(std::int64_t days);
// 0 = Sunday … 6 = Saturday.
[[nodiscard]] unsigned weekday_from_days(std::int64_t days);
[[nodiscard]] bool is_leap_year(std::int64_t year);
[[nodiscard]] unsigned days_in_month(std::int64_t year, unsigned month);

[[nodiscard]] CivilDateTime civil_from_unix_seconds(std::int64_t secs);
[[nodiscard]] std::int64_t unix_seconds_from_civil(const CivilDateTime& t);

// Floor division helpers for splitting negative time values.
[[nodiscard]] constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
[[nodiscard]] constexpr std::int64_t floor_mod(std::int64_t a, std::int64_t b) {
  return a - floor_div(a, b) * b;
}

}  // namespace qv
