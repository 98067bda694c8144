#pragma once
// Loyalty points spent to enter a giveaway, kept per viewer and giveaway until they are
// given back or forgotten. Each call is one write transaction. Blocking; any thread
// (normally the blocking pool).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qv/core/events/platform.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"
#include "qv/store/viewers/points.hpp"

namespace qv::store {

// NotFound("viewer") for an unknown identity, Conflict("already entered") for a second
// entry; too few points or a balance past the cap are outcomes and write nothing.
[[nodiscard]] Result<PointsChange, StoreError> spend_on_giveaway(Db& db, std::string_view giveaway_id,
                                                                 Platform platform, std::string_view user_id,
                                                                 std::int64_t cost);
// Gives back the spend of one giveaway, or of every giveaway without an id; the number
// of records removed. A refund that would pass MAX_POINTS is dropped but still removed.
[[nodiscard]] Result<std::uint64_t, StoreError> refund_giveaway_spend(Db& db,
                                                                      const std::optional<std::string>& giveaway_id);
// Drops a giveaway's records; the points stay spent.
[[nodiscard]] Result<void, StoreError> forget_giveaway_spend(Db& db, std::string_view giveaway_id);

}  // namespace qv::store
