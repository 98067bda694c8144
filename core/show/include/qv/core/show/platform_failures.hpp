#pragma once
// The failure lines the show start reports from per-platform results. Pure; any thread.
#include <string>
#include <vector>

#include "qv/core/settings/apply_history.hpp"

namespace qv::show {

// "YouTube: <message>" for each failed result in order, "Kick: failed" when it gave no
// error; results that went through add nothing.
[[nodiscard]] std::vector<std::string> failed_platform_texts(const std::vector<settings::PlatformResult>& results);

}  // namespace qv::show
