#include "qv/engine/settings/service_settings.hpp"

#include "qv/engine/settings/load_setting.hpp"
#include "qv/engine/settings/obs_theme_settings.hpp"
#include "qv/store/settings_rows.hpp"

namespace qv::engine {

Result<void, StoreError> save_remote_tunnel(store::Db& db, RemoteTunnelSetting setting) {
  return store::write_setting(db, kRemoteTunnelKey, setting);
}

Result<void, StoreError> save_cloud_bot_state(store::Db& db, CloudBotState state) {
  return store::write_setting(db, kCloudBotKey, state);
}

Result<void, StoreError> save_discord_perks(store::Db& db, cloud::perks::Saved perks) {
  return store::write_setting(db, kDiscordPerksKey, perks);
}

Result<void, StoreError> mark_setup_done(store::Db& db) {
  return store::write_setting_json(db, kSetupDoneKey, "true");
}

Result<void, StoreError> save_catalog_floor(store::Db& db, CatalogFloor floor) {
  return store::write_setting(db, kCatalogFloorKey, floor);
}

Result<void, StoreError> save_smart_recap(store::Db& db, json::Value recap) {
  return store::write_setting(db, kSmartRecapKey, recap);
}

Result<void, StoreError> remove_obs_theme(store::Db& db) { return store::delete_setting(db, kObsThemeKey); }

Result<std::optional<CatalogFloor>, StoreError> load_catalog_floor(store::Db& db) {
  return load_setting<CatalogFloor>(db, kCatalogFloorKey);
}

Result<std::optional<json::Value>, StoreError> load_smart_recap(store::Db& db) {
  return load_setting<json::Value>(db, kSmartRecapKey);
}

Result<std::filesystem::path, StoreError> run_manual_backup(store::Db& db) { return db.backup("manual"); }

}  // namespace qv::engine
