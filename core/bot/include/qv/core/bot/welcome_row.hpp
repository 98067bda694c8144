#pragma once
// The welcome settings from the text of the `welcome` settings row, as the store's
// loader hands it over. Pure; any thread.
#include <optional>
#include <string_view>

#include "qv/core/bot/welcome_config.hpp"

namespace qv::bot {

// No row gives the defaults; a row must hold exactly one WelcomeConfig value.
[[nodiscard]] Result<WelcomeConfig, json::Error> welcome_config_from_row(std::optional<std::string_view> row);

}  // namespace qv::bot
