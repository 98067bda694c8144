#pragma once
// The goals as overlays and live clients see them, as one JSON array value (the goals
// frame's payload). Pure; any thread.
#include <vector>

#include "qv/core/bot/goal.hpp"
#include "qv/json/value.hpp"

namespace qv::bot {

// One object per goal, in list order, always with all eight members; a target or
// current that is not finite is null, as are an absent currency and end.
[[nodiscard]] json::Value goals_to_json(const std::vector<GoalView>& goals);

}  // namespace qv::bot
