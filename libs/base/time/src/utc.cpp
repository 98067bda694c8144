#include "qv/time/utc.hpp"

#include <cstdio>

#include "qv/time/civil.hpp"

namespace qv {
namespace {

std::string format(std::int64_t secs, std::int64_t fraction, int digits) {
  const CivilDateTime t = civil_from_unix_seconds(secs);
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02u:%02u:%02u",
                        static_cast<long long>(t.date.year), t.date.month, t.date.day, t.hour,
                        t.minute, t.second);
  if (digits > 0) {
    n += std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), ".%0*lld", digits,
                       static_cast<long long>(fraction));
  }
  return std::string(buf, static_cast<std::size_t>(n)) + "Z";
}

}  // namespace

std::string format_utc_ms(std::int64_t unix_ms) {
  return format(floor_div(unix_ms, 1000), floor_mod(unix_ms, 1000), 3);
}

std::string format_utc_us(std::int64_t unix_us) {
  return format(floor_div(unix_us, 1'000'000), floor_mod(unix_us, 1'000'000), 6);
}

std::string format_utc_seconds(std::int64_t unix_secs) { return format(unix_secs, 0, 0); }

}  // namespace qv
