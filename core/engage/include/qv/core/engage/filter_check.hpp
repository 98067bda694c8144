#pragma once
// The range check of the chat filter settings before they are stored. Pure; any thread.
#include <optional>
#include <string>

#include "qv/core/bot/filter_config.hpp"

namespace qv::engage {

// Nothing when valid, else the first failing rule's message. Rules that are switched
// off are checked all the same.
[[nodiscard]] std::optional<std::string> check_filter_config(const bot::FilterConfig& config);

}  // namespace qv::engage
