#pragma once
// Loyalty balances: their cap, the outcome of a change, and the steps that run inside a
// write transaction their caller already holds (they never lock, begin or commit).
// Blocking; only on the writer connection inside an open transaction.
#include <cstdint>
#include <optional>
#include <string_view>

#include "qv/core/events/platform.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/connection.hpp"

namespace qv::store {

// No write leaves a balance above this.
inline constexpr std::int64_t MAX_POINTS = 1'000'000'000'000;

enum class PointsOutcome : std::uint8_t {
  Applied = 0,    // written; the balance is the new one
  NotEnough = 1,  // would go below 0; the balance is the current one
  OverLimit = 2,  // would pass MAX_POINTS; the balance is the current one
};

struct PointsChange {
  PointsOutcome outcome = PointsOutcome::Applied;
  std::int64_t balance = 0;
  friend bool operator==(const PointsChange&, const PointsChange&) = default;
};

// The viewer an identity belongs to; none when the identity has no row.
[[nodiscard]] Result<std::optional<std::int64_t>, StoreError> viewer_id_of(Connection& conn, Platform platform,
                                                                           std::string_view user_id);
// The balance, 0 without a balance row.
[[nodiscard]] Result<std::int64_t, StoreError> points_or_zero(Connection& conn, std::int64_t viewer_id);
// The balance, or none without a balance row.
[[nodiscard]] Result<std::optional<std::int64_t>, StoreError> points(Connection& conn, std::int64_t viewer_id);
// Creates or replaces the balance; a negative value is written as 0.
[[nodiscard]] Result<void, StoreError> set_points(Connection& conn, std::int64_t viewer_id, std::int64_t points);
// Adds to a balance (creating it), holding the sum at MAX_POINTS.
[[nodiscard]] Result<void, StoreError> credit_points_capped(Connection& conn, std::int64_t viewer_id,
                                                            std::int64_t points);

}  // namespace qv::store
