#pragma once
// One record as one text line. Any thread.
#include <cstdint>
#include <string>
#include <string_view>

#include "qv/log.hpp"

namespace qv::log::detail {

// "2024-05-01T12:34:56.789012Z  INFO target: message key=value key2=\"a b\"\n".
// Values with spaces, quotes, '=' or control characters, and empty ones, are quoted
// with escapes; control characters in the message are escaped so a record stays on one line.
[[nodiscard]] std::string format_line(std::int64_t unix_us, Level level, std::string_view target,
                                      std::string_view message, Fields fields, bool color);

// A value as text, unquoted.
[[nodiscard]] std::string value_text(const Value& value);

}  // namespace qv::log::detail
