#include "qv/store/viewers/giveaway_spend.hpp"

#include "qv/time/wall.hpp"

namespace qv::store {

Result<PointsChange, StoreError> spend_on_giveaway(Db& db, std::string_view giveaway_id, Platform platform,
                                                   std::string_view user_id, std::int64_t cost) {
  auto now = now_ms();
  return db.write_transaction([&](Connection& c) -> Result<PointsChange, StoreError> {
    auto viewer_id = QV_TRY(viewer_id_of(c, platform, user_id));
    if (!viewer_id) return fail(StoreError::NotFound{"viewer"});
    auto entered =
        QV_TRY(c.query_row("SELECT EXISTS (SELECT 1 FROM giveaway_spend WHERE giveaway_id = ?1 AND viewer_id = ?2)",
                           {giveaway_id, *viewer_id}));
    if (entered && QV_TRY(entered->int64(0)) != 0) return fail(StoreError::Conflict{"already entered"});
    auto current = QV_TRY(points_or_zero(c, *viewer_id));
    std::int64_t balance = 0;
    if (__builtin_sub_overflow(current, cost, &balance) || balance > MAX_POINTS) {
      return PointsChange{PointsOutcome::OverLimit, current};
    }
    if (balance < 0) return PointsChange{PointsOutcome::NotEnough, current};
    QV_TRY(set_points(c, *viewer_id, balance));
    QV_TRY(c.execute("INSERT INTO giveaway_spend(giveaway_id, viewer_id, amount, at) VALUES (?1, ?2, ?3, ?4)",
                     {giveaway_id, *viewer_id, cost, now}));
    return PointsChange{PointsOutcome::Applied, balance};
  });
}

Result<std::uint64_t, StoreError> refund_giveaway_spend(Db& db, const std::optional<std::string>& giveaway_id) {
  return db.write_transaction([&](Connection& c) -> Result<std::uint64_t, StoreError> {
    auto rows = QV_TRY(
        c.query_rows("SELECT giveaway_id, viewer_id, amount FROM giveaway_spend WHERE ?1 IS NULL OR giveaway_id = ?1",
                     {giveaway_id}));
    for (const auto& r : rows) {
      auto viewer_id = QV_TRY(r.int64(1));
      auto amount = QV_TRY(r.int64(2));
      std::int64_t sum = 0;
      // A refund past the cap is dropped; the record goes all the same.
      if (__builtin_add_overflow(QV_TRY(points_or_zero(c, viewer_id)), amount, &sum) || sum > MAX_POINTS) continue;
      QV_TRY(set_points(c, viewer_id, sum));
    }
    QV_TRY(c.execute("DELETE FROM giveaway_spend WHERE ?1 IS NULL OR giveaway_id = ?1", {giveaway_id}));
    return std::uint64_t{rows.size()};
  });
}

Result<void, StoreError> forget_giveaway_spend(Db& db, std::string_view giveaway_id) {
  return db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    QV_TRY(c.execute("DELETE FROM giveaway_spend WHERE giveaway_id = ?1", {giveaway_id}));
    return {};
  });
}

}  // namespace qv::store
