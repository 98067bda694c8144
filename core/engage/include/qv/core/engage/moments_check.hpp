#pragma once
// The check every moments-settings update passes before it is stored. Pure; any thread.
#include <optional>
#include <string>

#include "qv/core/show/moments_config.hpp"

namespace qv::engage {

// Nothing when valid, else the first failing rule's message. Changes nothing.
[[nodiscard]] std::optional<std::string> check_moments_config(const show::MomentsConfig& config);

}  // namespace qv::engage
