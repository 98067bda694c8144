#include "qv/time/local.hpp"

#include <date/tz.h>
#include <locale.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <string_view>

namespace qv {
namespace {

locale_t c_locale() {
  static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return loc;
}

bool to_local_tm(std::int64_t unix_secs, std::tm& out) {
  const auto t = static_cast<std::time_t>(unix_secs);
  if (static_cast<std::int64_t>(t) != unix_secs) return false;
  tzset();  // localtime_r need not notice a changed TZ by itself
  return localtime_r(&t, &out) != nullptr;
}

// The zone localtime_r uses: TZ when it names a zone, else the system's.
const date::time_zone* local_zone() {
  if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') {
    std::string_view name(tz);
    if (name.front() == ':') name.remove_prefix(1);
    try {
      return date::locate_zone(name);
    } catch (const std::exception&) {
      return nullptr;
    }
  }
  try {
    return date::current_zone();
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::optional<std::int64_t> via_mktime(const CivilDateTime& local) {
  std::tm tm{};
  tm.tm_year = static_cast<int>(local.date.year - 1900);
  tm.tm_mon = static_cast<int>(local.date.month) - 1;
  tm.tm_mday = static_cast<int>(local.date.day);
  tm.tm_hour = static_cast<int>(local.hour);
  tm.tm_min = static_cast<int>(local.minute);
  tm.tm_sec = static_cast<int>(local.second);
  tm.tm_isdst = -1;
  tzset();
  const std::time_t t = mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return static_cast<std::int64_t>(t);
}

}  // namespace

std::optional<LocalTime> local_time_at(std::int64_t unix_secs) {
  std::tm tm{};
  if (!to_local_tm(unix_secs, tm)) return std::nullopt;
  LocalTime out;
  out.civil.date = CivilDate{static_cast<std::int64_t>(tm.tm_year) + 1900,
                             static_cast<unsigned>(tm.tm_mon + 1), static_cast<unsigned>(tm.tm_mday)};
  out.civil.hour = static_cast<unsigned>(tm.tm_hour);
  out.civil.minute = static_cast<unsigned>(tm.tm_min);
  out.civil.second = static_cast<unsigned>(tm.tm_sec);
  out.weekday = static_cast<unsigned>(tm.tm_wday);
  out.utc_offset_seconds = tm.tm_gmtoff;
  return out;
}

std::string format_local(std::int64_t unix_secs, const char* strftime_pattern) {
  std::tm tm{};
  if (!to_local_tm(unix_secs, tm)) return {};
  char buf[256];
  const std::size_t n = strftime_l(buf, sizeof buf, strftime_pattern, &tm, c_locale());
  return std::string(buf, n);
}

std::optional<std::int64_t> local_to_unix_seconds(const CivilDateTime& local) {
  const date::time_zone* zone = local_zone();
  if (zone == nullptr) return via_mktime(local);
  using namespace std::chrono;
  const auto day = date::year{static_cast<int>(local.date.year)} / date::month{local.date.month} /
                   date::day{local.date.day};
  if (!day.ok()) return std::nullopt;
  const date::local_seconds lt = date::local_days{day} + hours{local.hour} + minutes{local.minute} +
                                 seconds{local.second};
  try {
    const auto sys = zone->to_sys(lt, date::choose::earliest);
    return static_cast<std::int64_t>(sys.time_since_epoch().count());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace qv
