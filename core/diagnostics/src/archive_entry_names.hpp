#pragma once
// Entry names of the support archive. Stand-in until the archive writer's own helpers
// exist; the collectors use only these two. Pure; any thread.
#include <set>
#include <string>
#include <string_view>

namespace qv::diagnostics::detail {

// Path separators, colons, NUL and control characters become "_"; an empty, "." or ".."
// result becomes "file.txt".
[[nodiscard]] std::string safe_entry_name(std::string_view name);

// The name itself when unused, else "stem-N.ext" (or "name-N") from N = 2 upwards; the
// answer is added to `used`.
[[nodiscard]] std::string unique_entry_name(std::set<std::string>& used, std::string_view name);

}  // namespace qv::diagnostics::detail
