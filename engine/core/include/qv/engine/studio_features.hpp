#pragma once
// The Studio feature settings the engine keeps in memory, each behind its own lock:
// the record's defaults until the stored settings are read at start, then the stored
// values. Any thread; each lock is held only for a copy or a replacement.
#include <vector>

#include "qv/core/bot/counter.hpp"
#include "qv/core/bot/modules_config.hpp"
#include "qv/core/chat/autoreply.hpp"
#include "qv/core/settings/show_config.hpp"
#include "qv/core/show/moments_config.hpp"
#include "qv/core/show/scenes_config.hpp"
#include "qv/core/studio/persisted_studio_bench.hpp"
#include "qv/engine/locked.hpp"
#include "qv/time/instant.hpp"

namespace qv::engine {

struct StudioFeatures {
  // Setting "studio_counters".
  Locked<std::vector<bot::CounterDef>> counters;
  // Setting "studio_modules": the chat modules.
  Locked<bot::ModulesConfig> modules;
  // Setting "studio_scenes": scene automation.
  Locked<show::ScenesConfig> scenes;
  // Setting "studio_moments": big moments.
  Locked<show::MomentsConfig> moments;
  // Setting "studio_show": the show.
  Locked<settings::ShowConfig> show;
  // Setting "studio_bench".
  Locked<studio::PersistedStudioBench> bench;
  // The stored auto-reply rules, checked; a broken rule is listed but unused.
  Locked<chat::PreparedAutoReplies> autoreplies;
  // When the Studio state was built (monotonic).
  Instant started_at = Instant::now();
};

}  // namespace qv::engine
