#pragma once
// Goals and what each platform event added to them, so that a refund takes back exactly
// that amount and an event counted twice counts once. Writes are one write transaction
// each (apply_goal_delta is a step inside the caller's); the list reads on a reader.
// Blocking; any thread (normally the blocking pool).
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "qv/core/bot/goal.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/connection.hpp"
#include "qv/store/db.hpp"

namespace qv::store {

inline constexpr std::string_view kGoalTitleText = "a goal needs a title of up to 80 characters";
inline constexpr std::string_view kGoalTargetText = "the target must be more than zero";
inline constexpr std::string_view kGoalCurrencyText = "a tips goal needs a currency";
inline constexpr std::string_view kGoalProgressText =
    "This goal already has progress, so its kind and currency can't change. Make a new goal instead.";

// Every goal, in creation order.
[[nodiscard]] Result<std::vector<bot::Goal>, StoreError> goals(Db& db);
// Creates or updates a goal; an existing goal keeps its place and its stored progress.
[[nodiscard]] Result<void, StoreError> save_goal(Db& db, const bot::Goal& goal);
// NotFound("goal") when no goal has that id; its contributions go with it.
[[nodiscard]] Result<void, StoreError> delete_goal(Db& db, std::string_view id);
// Adds by hand (no contribution row); NotFound("goal") when it doesn't exist.
[[nodiscard]] Result<bot::Goal, StoreError> add_to_goal(Db& db, std::string_view id, std::int64_t delta);
// Counts an event towards a goal once; none when nothing was counted (amount 0, already
// counted, or the goal is gone).
[[nodiscard]] Result<std::optional<bot::Goal>, StoreError> count_contribution(Db& db, std::string_view goal_id,
                                                                              Platform platform,
                                                                              std::string_view source_id,
                                                                              std::int64_t amount);
// Takes back everything one event added; the goals changed, in the order counted.
[[nodiscard]] Result<std::vector<bot::Goal>, StoreError> reverse_contributions(Db& db, Platform platform,
                                                                               std::string_view source_id);

// Inside an open write transaction: adds `delta` to the goal's current (saturating).
// None when the goal doesn't exist.
[[nodiscard]] Result<std::optional<bot::Goal>, StoreError> apply_goal_delta(Connection& tx, std::string_view goal_id,
                                                                            std::int64_t delta);

}  // namespace qv::store
