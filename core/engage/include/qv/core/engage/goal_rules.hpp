#pragma once
// Goals: the stored whole numbers against the numbers people see, the check of what
// the user typed for a goal, and how much one event moves a goal. Pure; any thread.
#include <cstdint>
#include <string>

#include "qv/core/bot/goal.hpp"
#include "qv/core/events/event.hpp"
#include "qv/result.hpp"

namespace qv::engage {

// 10 to the currency's minor digits for a tips goal with a currency; 1 otherwise.
[[nodiscard]] std::uint64_t goal_scale(const bot::Goal& goal);

// The goal with target and current in the unit people see.
[[nodiscard]] bot::GoalView goal_view(const bot::Goal& goal);

// A typed number in the stored unit, rounded half away from zero; the sign is left to
// the caller.
[[nodiscard]] Result<std::int64_t, std::string> amount_from_number(const bot::Goal& goal, double number);

// What the event adds to the goal; never negative. Only live events inside the goal's
// window count.
[[nodiscard]] std::int64_t contribution(const bot::Goal& goal, const Event& event);

// The goal to store from what the user typed (`current` 0), or the first problem.
[[nodiscard]] Result<bot::Goal, std::string> check_goal(const bot::GoalView& input);

}  // namespace qv::engage
