#pragma once
// The bot's settings documents kept in rows of the settings table: the application
// settings ("engine"), the alert speech policy ("tts"), panic mode ("panic"), loyalty
// ("loyalty") and welcome ("welcome"). A missing row gives the record's defaults; a row
// that doesn't read is StoreError::Json, never the defaults. Reads run on a reader, each
// save is its own write transaction. Blocking; any thread (normally the blocking pool).
#include <string_view>
#include <utility>

#include "qv/core/bot/loyalty_config.hpp"
#include "qv/core/bot/panic_config.hpp"
#include "qv/core/bot/saved_state.hpp"
#include "qv/core/bot/tts_policy.hpp"
#include "qv/core/bot/welcome_config.hpp"
#include "qv/core/settings/engine_settings.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"
#include "qv/store/settings_rows.hpp"

namespace qv::store {

inline constexpr std::string_view kFilterSettingKey = "filter";
inline constexpr std::string_view kTtsSettingKey = "tts";
inline constexpr std::string_view kPanicSettingKey = "panic";
inline constexpr std::string_view kLoyaltySettingKey = "loyalty";

// The record stored under `key`: whitespace around one value of its form and nothing else.
template <class T>
[[nodiscard]] Result<T, StoreError> load_setting_document(Db& db, std::string_view key, T defaults) {
  auto row = QV_TRY(read_setting(db, key));
  return bot::read_stored_document(row, std::move(defaults));
}

[[nodiscard]] Result<bot::PanicConfig, StoreError> load_panic_config(Db& db);
[[nodiscard]] Result<bot::LoyaltyConfig, StoreError> load_loyalty_config(Db& db);

// All members, in declared order, as compact JSON.
[[nodiscard]] Result<void, StoreError> save_engine_settings(Db& db, const settings::EngineSettings& settings);
[[nodiscard]] Result<void, StoreError> save_tts_policy(Db& db, const bot::TtsPolicy& policy);

}  // namespace qv::store
