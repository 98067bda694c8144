#include "qv/store/chat/welcome_settings.hpp"

#include <optional>
#include <string>
#include <string_view>

#include "qv/core/bot/welcome_row.hpp"
#include "qv/store/settings_rows.hpp"

namespace qv::store {

Result<bot::WelcomeConfig, StoreError> load_welcome_config(Db& db) {
  const std::optional<std::string> row = QV_TRY(read_setting(db, kWelcomeSettingKey));
  auto config = bot::welcome_config_from_row(row ? std::optional<std::string_view>(*row) : std::nullopt);
  if (!config) return fail(StoreError(config.error()));
  return std::move(*config);
}

}  // namespace qv::store
