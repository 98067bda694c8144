#pragma once
// The studio features' configuration blobs, each one settings row written whole. Blocking
// jobs: run them on the blocking pool. The callers replace their in-memory copy only
// after a save succeeded (the benchmark result excepted: it is kept before it is saved).
#include <string_view>
#include <vector>

#include "qv/core/bot/counter.hpp"
#include "qv/core/bot/modules_config.hpp"
#include "qv/core/show/moments_config.hpp"
#include "qv/core/show/scenes_config.hpp"
#include "qv/core/studio/persisted_studio_bench.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"

namespace qv::engine {

inline constexpr std::string_view kStudioScenesKey = "studio_scenes";
inline constexpr std::string_view kStudioModulesKey = "studio_modules";
inline constexpr std::string_view kStudioMomentsKey = "studio_moments";
inline constexpr std::string_view kStudioCountersKey = "studio_counters";
inline constexpr std::string_view kStudioBenchKey = "studio_bench";

[[nodiscard]] Result<void, StoreError> save_scenes_config(store::Db& db, show::ScenesConfig config);
[[nodiscard]] Result<void, StoreError> save_modules_config(store::Db& db, bot::ModulesConfig config);
[[nodiscard]] Result<void, StoreError> save_moments_config(store::Db& db, show::MomentsConfig config);
// Every caller passes kStudioCountersKey; an empty list is stored as [].
[[nodiscard]] Result<void, StoreError> save_counter_defs(store::Db& db, std::string_view key,
                                                         std::vector<bot::CounterDef> counters);
[[nodiscard]] Result<void, StoreError> save_studio_bench(store::Db& db, studio::PersistedStudioBench bench);

}  // namespace qv::engine
