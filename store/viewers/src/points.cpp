#include "qv/store/viewers/points.hpp"

#include "qv/time/wall.hpp"

namespace qv::store {

Result<std::optional<std::int64_t>, StoreError> viewer_id_of(Connection& conn, Platform platform,
                                                             std::string_view user_id) {
  auto row = QV_TRY(conn.query_row("SELECT viewer_id FROM viewer_identities WHERE platform = ?1 AND user_id = ?2",
                                   {platform_name(platform), user_id}));
  if (!row) return std::optional<std::int64_t>();
  return std::optional<std::int64_t>(QV_TRY(row->int64(0)));
}

Result<std::optional<std::int64_t>, StoreError> points(Connection& conn, std::int64_t viewer_id) {
  auto row = QV_TRY(conn.query_row("SELECT points FROM loyalty_balances WHERE viewer_id = ?1", {viewer_id}));
  if (!row) return std::optional<std::int64_t>();
  return std::optional<std::int64_t>(QV_TRY(row->int64(0)));
}

Result<std::int64_t, StoreError> points_or_zero(Connection& conn, std::int64_t viewer_id) {
  auto p = QV_TRY(points(conn, viewer_id));
  return p.value_or(0);
}

Result<void, StoreError> set_points(Connection& conn, std::int64_t viewer_id, std::int64_t points) {
  QV_TRY(conn.execute(
      "INSERT INTO loyalty_balances(viewer_id, points, updated_at) VALUES (?1, ?2, ?3) ON CONFLICT(viewer_id) DO "
      "UPDATE SET points = excluded.points, updated_at = excluded.updated_at",
      {viewer_id, points < 0 ? 0 : points, now_ms()}));
  return {};
}

Result<void, StoreError> credit_points_capped(Connection& conn, std::int64_t viewer_id, std::int64_t points) {
  QV_TRY(conn.execute(
      "INSERT INTO loyalty_balances(viewer_id, points, updated_at) VALUES (?1, MIN(?2, ?3), ?4) ON "
      "CONFLICT(viewer_id) DO UPDATE SET points = MIN(points + excluded.points, ?3), updated_at = excluded.updated_at",
      {viewer_id, points, MAX_POINTS, now_ms()}));
  return {};
}

}  // namespace qv::store
