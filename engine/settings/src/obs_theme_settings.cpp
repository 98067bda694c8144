#include "qv/engine/settings/obs_theme_settings.hpp"

#include "qv/store/settings_rows.hpp"

namespace qv::engine {

Result<void, StoreError> save_obs_theme(store::Db& db, const show::ObsTheme& theme) {
  return store::write_setting(db, kObsThemeKey, theme);
}

}  // namespace qv::engine
