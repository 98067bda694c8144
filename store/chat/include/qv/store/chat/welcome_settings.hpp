#pragma once
// The welcome message settings, read once when the engine starts. Blocking; any thread
// (normally the blocking pool).
#include "qv/core/bot/welcome_config.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"

namespace qv::store {

inline constexpr std::string_view kWelcomeSettingKey = "welcome";

// The `welcome` settings row on a pooled reader; the defaults when there is no row. A row
// that isn't exactly one welcome record fails with StoreError::Json.
[[nodiscard]] Result<bot::WelcomeConfig, StoreError> load_welcome_config(Db& db);

}  // namespace qv::store
