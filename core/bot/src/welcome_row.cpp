#include "qv/core/bot/welcome_row.hpp"

namespace qv::bot {

Result<WelcomeConfig, json::Error> welcome_config_from_row(std::optional<std::string_view> row) {
  if (!row) return WelcomeConfig{};
  return WelcomeConfig::deserialize(*row);
}

}  // namespace qv::bot
