#pragma once
// Numbers as people read them ("12,000") and counts with their noun ("1 point",
// "5 points"). Pure; any thread.
#include <cstdint>
#include <string>
#include <string_view>

#include "qv/text/thousands.hpp"

namespace qv::labels {

using qv::format_thousands;
using qv::format_thousands_u64;

// Grouped count, one space, the noun trimmed of white space. The caller passes the
// plural; for a count of exactly 1 a single final "s" is dropped (not from "ss", not
// from a one-letter noun).
[[nodiscard]] std::string format_count(std::int64_t count, std::string_view noun);

// Plain decimal count, one space, `singular` for exactly 1 else `plural`, both verbatim.
[[nodiscard]] std::string format_count_plain(std::uint64_t count, std::string_view singular,
                                             std::string_view plural);

}  // namespace qv::labels
