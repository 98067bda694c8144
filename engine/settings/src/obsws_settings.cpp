#include "qv/engine/settings/obsws_settings.hpp"

#include "qv/engine/settings/load_setting.hpp"
#include "qv/store/settings_rows.hpp"

namespace qv::engine {

Result<void, StoreError> save_obsws_settings(store::Db& db, ObsWsSettings settings) {
  return store::write_setting(db, kObsWsKey, settings);
}

Result<std::optional<ObsWsSettings>, StoreError> load_obsws_settings(store::Db& db) {
  return load_setting<ObsWsSettings>(db, kObsWsKey);
}

}  // namespace qv::engine
