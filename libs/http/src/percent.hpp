#pragma once
// Percent escapes in request paths and queries. Pure; any thread.
#include <string>
#include <string_view>

namespace qv::http::detail {

// The value of one hex digit of either case, or -1.
[[nodiscard]] inline int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Each '%' followed by two hex digits becomes that byte; anything else is kept as is.
// With plus_is_space, a literal '+' becomes ' ' (form encoding).
[[nodiscard]] inline std::string percent_decode(std::string_view raw, bool plus_is_space = false) {
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (plus_is_space && c == '+') {
      out.push_back(' ');
      continue;
    }
    if (c == '%' && i + 2 < raw.size()) {
      const int hi = hex_digit(raw[i + 1]);
      const int lo = hex_digit(raw[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace qv::http::detail
