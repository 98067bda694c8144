#include "qv/engine/settings/golive_settings.hpp"

#include "qv/engine/settings/load_setting.hpp"
#include "qv/store/settings_rows.hpp"

namespace qv::engine {

Result<void, StoreError> save_golive_config(store::Db& db, golive::GoLiveConfig config) {
  return store::write_setting(db, kGoLiveSettingKey, config);
}

Result<golive::GoLiveConfig, StoreError> load_golive_config(store::Db& db) {
  auto stored = QV_TRY(load_setting<golive::GoLiveConfig>(db, kGoLiveSettingKey));
  if (!stored) return golive::default_golive_config();
  return std::move(*stored);
}

}  // namespace qv::engine
