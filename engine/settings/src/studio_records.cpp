#include "qv/engine/settings/studio_records.hpp"

#include "qv/engine/settings/load_setting.hpp"
#include "qv/engine/settings/studio_settings.hpp"
#include "qv/log.hpp"

namespace qv::engine {
namespace {

constexpr std::string_view kLogTarget = "quorvel_engine::settings";

template <class T>
void log_failure(const Result<T, StoreError>& outcome, std::string_view what) {
  if (outcome) return;
  log::error(kLogTarget, "a Studio setting couldn't be read", {{"error", outcome.error().text()}, {"what", what}});
}

}  // namespace

StudioRecords load_studio_records(store::Db& db) {
  return StudioRecords{
      .counters = load_setting<std::vector<bot::CounterDef>>(db, kStudioCountersKey),
      .modules = load_setting<bot::ModulesConfig>(db, kStudioModulesKey),
      .scenes = load_setting<show::ScenesConfig>(db, kStudioScenesKey),
      .moments = load_setting<show::MomentsConfig>(db, kStudioMomentsKey),
      .show = load_setting<settings::ShowConfig>(db, kStudioShowKey),
      .studio_bench = load_setting<studio::PersistedStudioBench>(db, kStudioBenchKey),
  };
}

void log_studio_record_failures(const StudioRecords& records) {
  log_failure(records.counters, "counters");
  log_failure(records.modules, "modules");
  log_failure(records.scenes, "scenes");
  log_failure(records.moments, "moments");
  log_failure(records.show, "show");
  log_failure(records.studio_bench, "studio_bench");
}

}  // namespace qv::engine
