#pragma once
// UTC time stamps in RFC 3339 form. Any thread.
#include <cstdint>
#include <string>

namespace qv {

// "2024-05-01T12:34:56.789Z" for Unix milliseconds.
[[nodiscard]] std::string format_utc_ms(std::int64_t unix_ms);
// "2024-05-01T12:34:56.789012Z" for Unix microseconds.
[[nodiscard]] std::string format_utc_us(std::int64_t unix_us);
// "2024-05-01T12:34:56Z" for Unix seconds.
[[nodiscard]] std::string format_utc_seconds(std::int64_t unix_secs);

}  // namespace qv
