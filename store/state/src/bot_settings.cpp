#include "qv/store/state/bot_settings.hpp"

namespace qv::store {

Result<bot::PanicConfig, StoreError> load_panic_config(Db& db) {
  return load_setting_document(db, kPanicSettingKey, bot::PanicConfig{});
}

Result<bot::LoyaltyConfig, StoreError> load_loyalty_config(Db& db) {
  return load_setting_document(db, kLoyaltySettingKey, bot::LoyaltyConfig{});
}

Result<void, StoreError> save_engine_settings(Db& db, const settings::EngineSettings& settings) {
  return write_setting(db, kEngineSettingKey, settings);
}

Result<void, StoreError> save_tts_policy(Db& db, const bot::TtsPolicy& policy) {
  return write_setting(db, kTtsSettingKey, policy);
}

}  // namespace qv::store
