#pragma once
// The short lines the show start reports for platforms that refused stream information.
#include <string>
#include <vector>

#include "qv/core/settings/apply_history.hpp"

namespace qv::diagnostics {

// "YouTube: Title too long" per failed result, in order; "failed" when it carries no error.
[[nodiscard]] std::vector<std::string> platform_failure_lines(const std::vector<settings::PlatformResult>& results);

}  // namespace qv::diagnostics
