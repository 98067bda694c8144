#include "qv/engine/settings/studio_settings.hpp"

#include "qv/store/settings_rows.hpp"

namespace qv::engine {

Result<void, StoreError> save_scenes_config(store::Db& db, show::ScenesConfig config) {
  return store::write_setting(db, kStudioScenesKey, config);
}

Result<void, StoreError> save_modules_config(store::Db& db, bot::ModulesConfig config) {
  return store::write_setting(db, kStudioModulesKey, config);
}

Result<void, StoreError> save_moments_config(store::Db& db, show::MomentsConfig config) {
  return store::write_setting(db, kStudioMomentsKey, config);
}

Result<void, StoreError> save_counter_defs(store::Db& db, std::string_view key, std::vector<bot::CounterDef> counters) {
  return store::write_setting(db, key, counters);
}

Result<void, StoreError> save_studio_bench(store::Db& db, studio::PersistedStudioBench bench) {
  return store::write_setting(db, kStudioBenchKey, bench);
}

}  // namespace qv::engine
