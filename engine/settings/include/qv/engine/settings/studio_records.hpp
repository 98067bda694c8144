#pragma once
// The six Studio records read together at engine start: each outcome kept on its own so
// one unreadable row never stops the others. Blocking: run on the blocking pool.
#include <optional>
#include <string_view>
#include <vector>

#include "qv/core/bot/counter.hpp"
#include "qv/core/bot/modules_config.hpp"
#include "qv/core/settings/show_config.hpp"
#include "qv/core/show/moments_config.hpp"
#include "qv/core/show/scenes_config.hpp"
#include "qv/core/studio/persisted_studio_bench.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"

namespace qv::engine {

inline constexpr std::string_view kStudioShowKey = "studio_show";

// None inside a success means the key has no row; the caller keeps its default then.
struct StudioRecords {
  Result<std::optional<std::vector<bot::CounterDef>>, StoreError> counters;
  Result<std::optional<bot::ModulesConfig>, StoreError> modules;
  Result<std::optional<show::ScenesConfig>, StoreError> scenes;
  Result<std::optional<show::MomentsConfig>, StoreError> moments;
  Result<std::optional<settings::ShowConfig>, StoreError> show;
  Result<std::optional<studio::PersistedStudioBench>, StoreError> studio_bench;
};

// Reads "studio_counters", "studio_modules", "studio_scenes", "studio_moments",
// "studio_show" and "studio_bench", in that order.
[[nodiscard]] StudioRecords load_studio_records(store::Db& db);

// Logs each failed read at error level as "a Studio setting couldn't be read" with the
// fields `error` and `what` ("counters", "modules", "scenes", "moments", "show",
// "studio_bench").
void log_studio_record_failures(const StudioRecords& records);

}  // namespace qv::engine
