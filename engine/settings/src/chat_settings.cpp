#include "qv/engine/settings/chat_settings.hpp"

#include "qv/store/settings_rows.hpp"

namespace qv::engine {

Result<void, StoreError> save_panic_config(store::Db& db, bot::PanicConfig config) {
  return store::write_setting(db, kPanicKey, config);
}

Result<void, StoreError> save_filter_config(store::Db& db, bot::FilterConfig config) {
  return store::write_setting(db, kFilterKey, config);
}

Result<void, StoreError> save_loyalty_config(store::Db& db, bot::LoyaltyConfig config) {
  return store::write_setting(db, kLoyaltyKey, config);
}

Result<void, StoreError> save_welcome_config(store::Db& db, bot::WelcomeConfig config) {
  return store::write_setting(db, kWelcomeKey, config);
}

}  // namespace qv::engine
