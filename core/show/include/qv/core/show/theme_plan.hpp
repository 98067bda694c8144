#pragma once
// The user's choices for putting a theme design into OBS (the body of
// POST /designs/{id}/obs, and kept in the saved theme state). Unknown keys are refused.
// Plain values; any thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/show/place.hpp"
#include "qv/core/show/scene_role.hpp"
#include "qv/json/error.hpp"
#include "qv/json/read.hpp"
#include "qv/json/write.hpp"
#include "qv/result.hpp"

namespace qv::show {

// What the plan does with one screen of the theme.
struct ScreenPlan {
  std::string key;
  Place place;
  // One of the user's own scenes or sources to put under the screen's overlay.
  std::optional<std::string> under;
  std::optional<SceneRole> role;

  friend bool operator==(const ScreenPlan&, const ScreenPlan&) = default;
};
QV_JSON_STRICT_RECORD(ScreenPlan,
    field("key", &Self::key),
    field("place", &Self::place),
    field("under", &Self::under, defaulted),
    field("role", &Self::role, defaulted))

struct ThemePlan {
  // Put before each made scene's name; empty names a scene after its screen alone.
  std::string prefix;
  std::vector<ScreenPlan> screens;
  bool switch_to_starting = true;
  // Old widget sources to hide (not delete), so two alert boxes never play at once.
  std::vector<std::string> hide_old;
  bool alert_style = true;
  bool mic_on_breaks = false;

  friend bool operator==(const ThemePlan&, const ThemePlan&) = default;
};
QV_JSON_STRICT_RECORD(ThemePlan,
    field("prefix", &Self::prefix),
    field("screens", &Self::screens),
    field("switch_to_starting", &Self::switch_to_starting, defaulted),
    field("hide_old", &Self::hide_old, defaulted),
    field("alert_style", &Self::alert_style, defaulted),
    field("mic_on_breaks", &Self::mic_on_breaks, defaulted))

// A request body or a saved plan: null is no plan.
[[nodiscard]] Result<std::optional<ThemePlan>, json::Error> read_theme_plan(std::string_view text);

// The member `plan` of a compact object being written: the plan, or null.
void json_write_field_plan(json::Writer& w, const std::optional<ThemePlan>& plan);

}  // namespace qv::show
