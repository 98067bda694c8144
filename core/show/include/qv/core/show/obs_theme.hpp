#pragma once
// The record of the last theme put into OBS (settings row "obs_theme"): what was made,
// added, hidden and changed, so it can be shown and undone. Unknown keys are skipped.
// Plain values; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/settings/pair.hpp"
#include "qv/core/show/scene_role.hpp"
#include "qv/core/show/theme_plan.hpp"
#include "qv/json/read.hpp"

namespace qv::show {

// A theme screen as it was placed.
struct AppliedScreen {
  std::string key;
  std::string name;
  std::string scene;
  std::string overlay_id;
  std::optional<SceneRole> role;

  friend bool operator==(const AppliedScreen&, const AppliedScreen&) = default;
};
QV_JSON_RECORD(AppliedScreen,
    field("key", &Self::key),
    field("name", &Self::name),
    field("scene", &Self::scene),
    field("overlay_id", &Self::overlay_id),
    field("role", &Self::role))

// [scene name, source name]
using SceneSource = settings::Pair<std::string, std::string>;
// [scene name, scene item id]
using SceneItem = settings::Pair<std::string, std::int64_t>;

struct ObsTheme {
  std::string design_id;
  std::string design_name;
  // Unix ms.
  std::int64_t at = 0;
  std::vector<AppliedScreen> screens;
  std::vector<std::string> made_scenes;
  std::vector<std::string> made_inputs;
  std::vector<SceneSource> added_items;
  std::vector<SceneItem> hidden;
  RoleScenes roles_before;
  RoleScenes roles_set;
  bool alert_changed = false;
  std::optional<std::string> alert_before;
  std::optional<std::string> scene_before;
  std::vector<SceneSource> mic_items;
  std::optional<ThemePlan> plan;

  friend bool operator==(const ObsTheme&, const ObsTheme&) = default;
};
QV_JSON_RECORD(ObsTheme,
    field("design_id", &Self::design_id),
    field("design_name", &Self::design_name),
    field("at", &Self::at),
    field("screens", &Self::screens),
    field("made_scenes", &Self::made_scenes),
    field("made_inputs", &Self::made_inputs),
    field("added_items", &Self::added_items),
    field("hidden", &Self::hidden),
    field("roles_before", &Self::roles_before),
    field("roles_set", &Self::roles_set),
    field("alert_changed", &Self::alert_changed, defaulted),
    field("alert_before", &Self::alert_before, defaulted),
    field("scene_before", &Self::scene_before, defaulted),
    field("mic_items", &Self::mic_items, defaulted),
    field("plan", &Self::plan, defaulted))

}  // namespace qv::show
