#pragma once
// Integers with a comma between groups of three digits ("1,234,567"); no locale.
// Pure; any thread.
#include <cstdint>
#include <string>

namespace qv {

[[nodiscard]] std::string format_thousands_u64(std::uint64_t value);
// "-" before the grouped magnitude when negative; the most negative value works.
[[nodiscard]] std::string format_thousands(std::int64_t value);
// The name alert tokens and moment labels use for the unsigned form.
[[nodiscard]] inline std::string format_grouped_u64(std::uint64_t value) { return format_thousands_u64(value); }

}  // namespace qv
