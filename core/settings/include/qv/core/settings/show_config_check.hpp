#pragma once
// The check the show runner's settings pass before they are stored. Pure; any thread.
#include <optional>
#include <string>

#include "qv/core/settings/show_config.hpp"

namespace qv::settings {

// Nothing when valid, else the first broken rule's text.
[[nodiscard]] std::optional<std::string> check_show_config(const ShowConfig& config);

}  // namespace qv::settings
