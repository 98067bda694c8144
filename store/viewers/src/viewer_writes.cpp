#include "qv/store/viewers/viewer_writes.hpp"

#include <algorithm>
#include <set>

#include "qv/store/rows/last_rowid.hpp"
#include "qv/store/read_queries.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"
#include "qv/time/wall.hpp"

namespace qv::store {
namespace {

constexpr std::string_view kNoteTooLong = "notes can be up to 2,000 characters";

// The login a pending import row is matched by: no white space around, no leading "@".
std::string match_login(const Actor& actor) {
  if (!actor.login) return {};
  auto login = trim_unicode_ws(*actor.login);
  while (!login.empty() && login.front() == '@') login.remove_prefix(1);
  return std::string(login);
}

// Points an import left for this person: the largest matching row is credited and every
// matching row removed.
Result<void, StoreError> claim_pending(Connection& conn, const Actor& actor, std::int64_t viewer_id) {
  auto login = match_login(actor);
  auto rows = QV_TRY(conn.query_rows(
      "SELECT rowid, points FROM pending_points WHERE platform = ?1 AND needs_match = 0 AND (user_id = ?2 OR "
      "(user_id IS NULL AND ?1 <> 'youtube' AND ?3 <> '' AND login = ?3 COLLATE NOCASE))",
      {platform_name(actor.platform), *actor.id, login}));
  if (rows.empty()) return {};
  std::int64_t largest = 0;
  for (const auto& r : rows) {
    largest = std::max(largest, QV_TRY(r.int64(1)));
    QV_TRY(conn.execute("DELETE FROM pending_points WHERE rowid = ?1", {QV_TRY(r.int64(0))}));
  }
  return credit_points_capped(conn, viewer_id, largest);
}

Result<std::int64_t, StoreError> touch_in(Connection& conn, const Actor& actor, bool count_message, std::int64_t now) {
  const std::string& login = actor.login ? *actor.login : actor.display_name;
  auto platform = platform_name(actor.platform);
  std::int64_t counted = count_message ? 1 : 0;
  if (auto found = QV_TRY(viewer_id_of(conn, actor.platform, *actor.id))) {
    QV_TRY(conn.execute(
        "UPDATE viewer_identities SET login = ?3, display_name = ?4, last_seen = ?5, messages = messages + ?6 "
        "WHERE platform = ?1 AND user_id = ?2",
        {platform, *actor.id, login, actor.display_name, now, counted}));
    return *found;
  }
  QV_TRY(conn.execute("INSERT INTO viewers(note) VALUES ('')"));
  auto viewer_id = last_insert_rowid(conn);
  QV_TRY(conn.execute(
      "INSERT INTO viewer_identities(platform, user_id, viewer_id, login, display_name, first_seen, last_seen, "
      "messages) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?6, ?7)",
      {platform, *actor.id, viewer_id, login, actor.display_name, now, counted}));
  QV_TRY(claim_pending(conn, actor, viewer_id));
  return viewer_id;
}

// The person's activity over all their accounts, read inside the caller's write.
Result<std::optional<ViewerActivity>, StoreError> activity_in(Connection& conn, std::string_view platform,
                                                              std::string_view user_id) {
  auto row = QV_TRY(conn.query_row(
      "SELECT i.viewer_id, MAX(o.last_message_at), SUM(o.messages) FROM viewer_identities i JOIN viewer_identities o "
      "ON o.viewer_id = i.viewer_id WHERE i.platform = ?1 AND i.user_id = ?2 GROUP BY i.viewer_id",
      {platform, user_id}));
  if (!row) return std::optional<ViewerActivity>();
  return std::optional<ViewerActivity>(
      ViewerActivity{QV_TRY(row->int64(0)), QV_TRY(row->opt_int64(1)), QV_TRY(row->int64(2))});
}

}  // namespace

Result<std::optional<std::int64_t>, StoreError> touch_viewer(Db& db, const Actor& actor, bool count_message) {
  if (!actor.id) return std::optional<std::int64_t>();
  auto now = now_ms();
  return db.write_transaction([&](Connection& c) -> Result<std::optional<std::int64_t>, StoreError> {
    return std::optional<std::int64_t>(QV_TRY(touch_in(c, actor, count_message, now)));
  });
}

Result<std::optional<ChatterSeen>, StoreError> note_chatter(Db& db, const Actor& actor) {
  if (!actor.id) return std::optional<ChatterSeen>();
  auto now = now_ms();
  // One write for the whole record: a message is noted on every chat line.
  return db.write_transaction([&](Connection& c) -> Result<std::optional<ChatterSeen>, StoreError> {
    auto before = QV_TRY(activity_in(c, platform_name(actor.platform), *actor.id));
    auto viewer_id = QV_TRY(touch_in(c, actor, true, now));
    QV_TRY(c.execute("UPDATE viewer_identities SET last_message_at = ?3 WHERE platform = ?1 AND user_id = ?2",
                     {platform_name(actor.platform), *actor.id, now}));
    ChatterSeen seen;
    seen.viewer_id = viewer_id;
    if (before) seen.last_message_at = before->last_message_at;
    seen.first_message = !before || before->messages == 0;
    return std::optional<ChatterSeen>(seen);
  });
}

Result<bool, StoreError> count_timeout(Db& db, Platform platform, std::string_view user_id) {
  return db.write_transaction([&](Connection& c) -> Result<bool, StoreError> {
    auto changed =
        QV_TRY(c.execute("UPDATE viewer_identities SET timeouts = timeouts + 1 WHERE platform = ?1 AND user_id = ?2",
                         {platform_name(platform), user_id}));
    return changed > 0;
  });
}

Result<void, StoreError> set_viewer_note(Db& db, Platform platform, std::string_view user_id, std::string_view note) {
  if (char_count(note) > kMaxViewerNoteChars) return fail(StoreError::Conflict{std::string(kNoteTooLong)});
  auto card = QV_TRY(viewer_card(db, platform_name(platform), user_id));
  return db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    QV_TRY(c.execute("UPDATE viewers SET note = ?2 WHERE id = ?1", {card.viewer_id, note}));
    return {};
  });
}

Result<AwardResult, StoreError> award_points_once(Db& db, const AwardKey& award, const IdentityKey& identity,
                                                  std::uint32_t points) {
  if (points == 0) return AwardResult{};
  auto now = now_ms();
  return db.write_transaction([&](Connection& c) -> Result<AwardResult, StoreError> {
    auto viewer_id = QV_TRY(viewer_id_of(c, identity.platform, identity.user_id));
    if (!viewer_id) return AwardResult{};
    auto inserted =
        QV_TRY(c.execute("INSERT OR IGNORE INTO loyalty_awards(platform, source_id, at) VALUES (?1, ?2, ?3)",
                         {platform_name(award.platform), award.source_id, now}));
    if (inserted == 0) return AwardResult{};
    auto balance = std::min(QV_TRY(points_or_zero(c, *viewer_id)) + std::int64_t{points}, MAX_POINTS);
    QV_TRY(set_points(c, *viewer_id, balance));
    return AwardResult{true, balance};
  });
}

Result<std::uint64_t, StoreError> pay_points(Db& db, const std::vector<IdentityKey>& identities, std::uint32_t points) {
  if (identities.empty() || points == 0) return std::uint64_t{0};
  return db.write_transaction([&](Connection& c) -> Result<std::uint64_t, StoreError> {
    std::set<std::int64_t> viewers;
    for (const auto& identity : identities) {
      if (auto id = QV_TRY(viewer_id_of(c, identity.platform, identity.user_id))) viewers.insert(*id);
    }
    for (auto id : viewers) QV_TRY(credit_points_capped(c, id, points));
    return std::uint64_t{viewers.size()};
  });
}

Result<PointsChange, StoreError> change_points(Db& db, Platform platform, std::string_view user_id, std::int64_t delta,
                                               bool clamp_at_zero) {
  return db.write_transaction([&](Connection& c) -> Result<PointsChange, StoreError> {
    auto viewer_id = QV_TRY(viewer_id_of(c, platform, user_id));
    if (!viewer_id) return fail(StoreError::NotFound{"viewer"});
    auto current = QV_TRY(points_or_zero(c, *viewer_id));
    std::int64_t sum = 0;
    if (__builtin_add_overflow(current, delta, &sum) || sum > MAX_POINTS) {
      return PointsChange{PointsOutcome::OverLimit, current};
    }
    if (sum < 0) {
      if (!clamp_at_zero) return PointsChange{PointsOutcome::NotEnough, current};
      sum = 0;
    }
    QV_TRY(set_points(c, *viewer_id, sum));
    return PointsChange{PointsOutcome::Applied, sum};
  });
}

}  // namespace qv::store
