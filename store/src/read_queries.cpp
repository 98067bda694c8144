#include "qv/store/read_queries.hpp"

#include <algorithm>
#include <limits>

#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::store {
namespace {

constexpr std::string_view kEventColumns =
    "SELECT id, platform, source_id, origin, occurred_at, received_at, data, seq FROM events ";

Result<Event, StoreError> event_from_row(const Row& row) {
  Event e;
  e.id = QV_TRY(row.text(0));
  auto platform = platform_from_column(QV_TRY(row.text(1)));
  if (!platform) return fail(conversion_error(1, platform.error().text()));
  e.platform = *platform;
  e.source_id = QV_TRY(row.opt_text(2));
  auto origin = event_origin_from_column(QV_TRY(row.text(3)));
  if (!origin) return fail(conversion_error(3, origin.error().text()));
  e.origin = *origin;
  e.occurred_at = QV_TRY(row.int64(4));
  e.received_at = QV_TRY(row.int64(5));
  e.kind = QV_TRY(read_json_column<EventKind>(row, 6));
  auto seq = QV_TRY(row.int64(7));
  e.seq = seq < 0 ? 0 : static_cast<std::uint64_t>(seq);
  return e;
}

// Each maps one row; the first failure ends the list.
template <class T, class Map>
Result<std::vector<T>, StoreError> map_rows(const std::vector<Row>& rows, Map&& map) {
  std::vector<T> out;
  out.reserve(rows.size());
  for (const auto& r : rows) out.push_back(QV_TRY(map(r)));
  return out;
}

template <class T, class Map>
Result<std::optional<T>, StoreError> map_row(const std::optional<Row>& row, Map&& map) {
  if (!row) return std::optional<T>();
  auto v = QV_TRY(map(*row));
  return std::optional<T>(std::move(v));
}

Result<studio::StreamMarker, StoreError> marker_from_row(const Row& r) {
  studio::StreamMarker m;
  m.id = QV_TRY(r.int64(0));
  m.at = QV_TRY(r.int64(1));
  if (auto started = QV_TRY(r.opt_int64(2))) {
    std::int64_t offset = 0;
    if (__builtin_sub_overflow(m.at, *started, &offset)) offset = std::numeric_limits<std::int64_t>::max();
    m.offset_ms = std::max<std::int64_t>(offset, 0);
  }
  // Unknown kind names read as manual; unknown platforms as none.
  auto kind = json::read_value<studio::MarkerKind>(json::Value(QV_TRY(r.text(3))));
  m.kind = kind ? *kind : studio::MarkerKind::Manual;
  m.label = QV_TRY(r.text(4));
  if (auto platform = QV_TRY(r.opt_text(5))) m.platform = platform_from_name(*platform);
  m.clip = QV_TRY(r.int64(6)) != 0;
  return m;
}

Result<designs::Design, StoreError> design_from_row(const Row& r) {
  auto text = QV_TRY(r.text(0));
  auto d = designs::Design::from_json_text(text);
  if (!d) return fail(conversion_error(0, d.error().text_with_path()));
  return std::move(*d);
}

Result<ApiKeyRecord, StoreError> api_key_from_row(const Row& r, bool with_hash) {
  std::size_t i = 0;
  ApiKeyRecord k;
  k.id = QV_TRY(r.text(i++));
  k.name = QV_TRY(r.text(i++));
  k.prefix = QV_TRY(r.text(i++));
  if (with_hash) k.key_hash = QV_TRY(r.text(i++));
  k.scopes = QV_TRY(read_json_column<std::vector<std::string>>(r, i++));
  k.created_at = QV_TRY(r.int64(i++));
  k.expires_at = QV_TRY(r.opt_int64(i++));
  k.last_used = QV_TRY(r.opt_int64(i++));
  k.revoked_at = QV_TRY(r.opt_int64(i++));
  return k;
}

Result<ViewerIdentity, StoreError> identity_from_row(const Row& r) {
  ViewerIdentity v;
  v.platform = QV_TRY(r.text(0));
  v.user_id = QV_TRY(r.text(1));
  v.login = QV_TRY(r.text(2));
  v.display_name = QV_TRY(r.text(3));
  v.first_seen = QV_TRY(r.int64(4));
  v.last_seen = QV_TRY(r.int64(5));
  v.messages = QV_TRY(r.int64(6));
  v.timeouts = QV_TRY(r.int64(7));
  return v;
}

std::string kinds_json(const std::vector<std::string>& kinds) { return json::write_text(kinds); }

constexpr std::string_view kPeriodWhere =
    "WHERE origin = 'live' AND hidden = 0 AND ( (kind IN (SELECT value FROM json_each(?1)) "
    "AND (?2 IS NULL OR occurred_at >= ?2) AND (?3 IS NULL OR occurred_at < ?3)) OR kind = 'reversal' ) "
    "ORDER BY seq ASC";

Result<labels::PeriodTally, StoreError> run_period(Connection& c, const std::string& kinds,
                                                   std::optional<std::int64_t> from, std::optional<std::int64_t> to) {
  auto rows = QV_TRY(c.query_rows(std::string(kEventColumns) + std::string(kPeriodWhere), {kinds, from, to}));
  labels::PeriodTally tally;
  for (const auto& r : rows) tally.count_event(QV_TRY(event_from_row(r)));
  return tally;
}

}  // namespace

ReadResult<std::optional<std::string>> find_event_id(Db& db, Platform platform, std::string_view source_id) {
  return db.read_connection([&](Connection& c) -> ReadResult<std::optional<std::string>> {
    auto row = QV_TRY(c.query_row("SELECT id FROM events WHERE platform = ?1 AND source_id = ?2",
                                  {platform_name(platform), source_id}));
    return map_row<std::string>(row, [](const Row& r) { return r.text(0); });
  });
}

ReadResult<std::optional<std::int64_t>> watch_minutes(Db& db, std::string_view platform, std::string_view user_id) {
  return db.read_connection([&](Connection& c) -> ReadResult<std::optional<std::int64_t>> {
    auto row = QV_TRY(c.query_row("SELECT minutes FROM watch_time WHERE platform = ?1 AND user_id = ?2", {platform, user_id}));
    return map_row<std::int64_t>(row, [](const Row& r) { return r.int64(0); });
  });
}

ReadResult<std::int64_t> count_quotes(Db& db) {
  return db.read_connection([&](Connection& c) -> ReadResult<std::int64_t> {
    auto row = QV_TRY(c.query_row("SELECT COUNT(*) FROM quotes"));
    return row ? row->int64(0) : ReadResult<std::int64_t>(0);
  });
}

ReadResult<std::vector<CounterEntry>> list_counters(Db& db) {
  return db.read_connection([&](Connection& c) -> ReadResult<std::vector<CounterEntry>> {
    auto rows = QV_TRY(c.query_rows("SELECT name, value FROM counters ORDER BY name"));
    return map_rows<CounterEntry>(rows, [](const Row& r) -> ReadResult<CounterEntry> {
      return CounterEntry{QV_TRY(r.text(0)), QV_TRY(r.int64(1))};
    });
  });
}

ReadResult<std::vector<diagnostics::Quote>> list_quotes(Db& db) {
  return db.read_connection([&](Connection& c) -> ReadResult<std::vector<diagnostics::Quote>> {
    auto rows = QV_TRY(c.query_rows("SELECT id, text, added_by, at FROM quotes ORDER BY id"));
    return map_rows<diagnostics::Quote>(rows, [](const Row& r) -> ReadResult<diagnostics::Quote> {
      return diagnostics::Quote{QV_TRY(r.int64(0)), QV_TRY(r.text(1)), QV_TRY(r.text(2)), QV_TRY(r.int64(3))};
    });
  });
}

ReadResult<std::vector<studio::StreamMarker>> list_markers(Db& db, std::int64_t since, std::int64_t limit) {
  return db.read_connection([&](Connection& c) -> ReadResult<std::vector<studio::StreamMarker>> {
    auto rows = QV_TRY(c.query_rows(
        "SELECT id, at, stream_started_at, kind, label, platform, clip FROM markers WHERE at >= ?1 ORDER BY at, id LIMIT ?2",
        {since, limit}));
    return map_rows<studio::StreamMarker>(rows, marker_from_row);
  });
}

ReadResult<std::optional<designs::Design>> get_design(Db& db, std::string_view id) {
  return db.read_connection([&](Connection& c) -> ReadResult<std::optional<designs::Design>> {
    auto row = QV_TRY(c.query_row("SELECT data FROM designs WHERE id = ?1", {id}));
    return map_row<designs::Design>(row, design_from_row);
  });
}

ReadResult<std::vector<designs::Design>> list_designs(Db& db) {
  return db.read_connection([&](Connection& c) -> ReadResult<std::vector<designs::Design>> {
    auto rows = QV_TRY(c.query_rows("SELECT data FROM designs ORDER BY updated_at DESC, id"));
    return map_rows<designs::Design>(rows, design_from_row);
  });
}

ReadResult<std::optional<ViewerName>> find_viewer_by_name(Db& db, std::string_view platform, std::string_view name) {
  return db.read_connection([&](Connection& c) -> ReadResult<std::optional<ViewerName>> {
    auto row = QV_TRY(c.query_row(
        "SELECT user_id, display_name FROM viewer_identities WHERE platform = ?1 AND (login = ?2 COLLATE NOCASE OR "
        "display_name = ?2 COLLATE NOCASE) ORDER BY last_seen DESC LIMIT 1",
        {platform, name}));
    return map_row<ViewerName>(row, [](const Row& r) -> ReadResult<ViewerName> {
      return ViewerName{QV_TRY(r.text(0)), QV_TRY(r.text(1))};
    });
  });
}

ReadResult<std::vector<LoyaltyEntry>> loyalty_top(Db& db, std::int64_t limit) {
  return db.read_connection([&](Connection& c) -> ReadResult<std::vector<LoyaltyEntry>> {
    auto rows = QV_TRY(c.query_rows(
        "SELECT b.viewer_id, i.platform, i.user_id, i.login, i.display_name, b.points FROM loyalty_balances b "
        "JOIN viewer_identities i ON i.rowid = ( SELECT rowid FROM viewer_identities WHERE viewer_id = b.viewer_id "
        "ORDER BY last_seen DESC LIMIT 1) WHERE b.points > 0 ORDER BY b.points DESC, b.viewer_id ASC LIMIT ?1",
        {limit}));
    return map_rows<LoyaltyEntry>(rows, [](const Row& r) -> ReadResult<LoyaltyEntry> {
      return LoyaltyEntry{QV_TRY(r.int64(0)), QV_TRY(r.text(1)), QV_TRY(r.text(2)),
                          QV_TRY(r.text(3)),  QV_TRY(r.text(4)), QV_TRY(r.int64(5))};
    });
  });
}

ReadResult<std::optional<ViewerActivity>> viewer_activity(Db& db, std::string_view platform, std::string_view user_id) {
  return db.read_connection([&](Connection& c) -> ReadResult<std::optional<ViewerActivity>> {
    auto row = QV_TRY(c.query_row(
        "SELECT i.viewer_id, MAX(o.last_message_at), SUM(o.messages) FROM viewer_identities i JOIN viewer_identities o "
        "ON o.viewer_id = i.viewer_id WHERE i.platform = ?1 AND i.user_id = ?2 GROUP BY i.viewer_id",
        {platform, user_id}));
    return map_row<ViewerActivity>(row, [](const Row& r) -> ReadResult<ViewerActivity> {
      return ViewerActivity{QV_TRY(r.int64(0)), QV_TRY(r.opt_int64(1)), QV_TRY(r.int64(2))};
    });
  });
}

ReadResult<ViewerCard> viewer_card(Db& db, std::string_view platform, std::string_view user_id) {
  return db.read_connection([&](Connection& c) -> ReadResult<ViewerCard> {
    auto id_row = QV_TRY(c.query_row("SELECT viewer_id FROM viewer_identities WHERE platform = ?1 AND user_id = ?2",
                                     {platform, user_id}));
    if (!id_row) return fail(StoreError::NotFound{"viewer"});
    ViewerCard card;
    card.viewer_id = QV_TRY(id_row->int64(0));
    auto note = QV_TRY(c.query_row("SELECT note FROM viewers WHERE id = ?1", {card.viewer_id}));
    if (!note) return fail(StoreError::Sql{0, "Query returned no rows"});
    card.note = QV_TRY(note->text(0));
    auto rows = QV_TRY(c.query_rows(
        "SELECT platform, user_id, login, display_name, first_seen, last_seen, messages, timeouts FROM "
        "viewer_identities WHERE viewer_id = ?1 ORDER BY first_seen",
        {card.viewer_id}));
    card.identities = QV_TRY(map_rows<ViewerIdentity>(rows, identity_from_row));
    return card;
  });
}

ReadResult<std::vector<ApiKeyAuditEntry>> list_key_audit(Db& db, std::int64_t limit) {
  return db.read_connection([&](Connection& c) -> ReadResult<std::vector<ApiKeyAuditEntry>> {
    auto rows = QV_TRY(c.query_rows(
        "SELECT id, key_id, key_name, method, path, status, at FROM api_key_audit ORDER BY at DESC, rowid DESC LIMIT ?1",
        {limit}));
    return map_rows<ApiKeyAuditEntry>(rows, [](const Row& r) -> ReadResult<ApiKeyAuditEntry> {
      return ApiKeyAuditEntry{QV_TRY(r.text(0)), QV_TRY(r.text(1)),  QV_TRY(r.text(2)), QV_TRY(r.text(3)),
                              QV_TRY(r.text(4)), QV_TRY(r.int64(5)), QV_TRY(r.int64(6))};
    });
  });
}

ReadResult<std::optional<ApiKeyRecord>> find_api_key(Db& db, std::string_view key_hash) {
  return db.read_connection([&](Connection& c) -> ReadResult<std::optional<ApiKeyRecord>> {
    auto row = QV_TRY(c.query_row(
        "SELECT id, name, prefix, key_hash, scopes_json, created_at, expires_at, last_used, revoked_at FROM api_keys "
        "WHERE key_hash = ?1",
        {key_hash}));
    return map_row<ApiKeyRecord>(row, [](const Row& r) { return api_key_from_row(r, true); });
  });
}

ReadResult<std::vector<ApiKeyRecord>> list_api_keys(Db& db) {
  return db.read_connection([&](Connection& c) -> ReadResult<std::vector<ApiKeyRecord>> {
    auto rows = QV_TRY(c.query_rows(
        "SELECT id, name, prefix, scopes_json, created_at, expires_at, last_used, revoked_at FROM api_keys "
        "ORDER BY created_at DESC, rowid DESC"));
    return map_rows<ApiKeyRecord>(rows, [](const Row& r) { return api_key_from_row(r, false); });
  });
}

ReadResult<std::vector<AccountRecord>> list_accounts(Db& db) {
  return db.read_connection([&](Connection& c) -> ReadResult<std::vector<AccountRecord>> {
    auto rows = QV_TRY(c.query_rows(
        "SELECT platform, user_id, login, display_name, avatar_url, scopes, connected_at FROM accounts ORDER BY platform"));
    return map_rows<AccountRecord>(rows, [](const Row& r) -> ReadResult<AccountRecord> {
      AccountRecord a;
      a.platform = QV_TRY(r.text(0));
      a.user_id = QV_TRY(r.text(1));
      a.login = QV_TRY(r.text(2));
      a.display_name = QV_TRY(r.text(3));
      a.avatar_url = QV_TRY(r.opt_text(4));
      a.scopes = QV_TRY(read_json_column<std::vector<std::string>>(r, 5));
      a.connected_at = QV_TRY(r.int64(6));
      return a;
    });
  });
}

ReadResult<labels::Labels> load_latest_labels(Db& db) {
  return db.read_connection([&](Connection& c) -> ReadResult<labels::Labels> {
    labels::Labels labels;
    auto note = [&](std::string_view where, Params params) -> Result<void, StoreError> {
      auto row = QV_TRY(c.query_row(std::string(kEventColumns) + std::string(where), params));
      if (row) labels.note_latest(QV_TRY(event_from_row(*row)));
      return {};
    };
    for (std::string_view kind : {"follow", "subscription", "gift_batch", "raid"}) {
      std::string_view where = kind == "subscription"
                                   ? "WHERE origin = 'live' AND hidden = 0 AND kind = ?1 AND json_extract(data, "
                                     "'$.gifted_by') IS NULL ORDER BY seq DESC LIMIT 1"
                                   : "WHERE origin = 'live' AND hidden = 0 AND kind = ?1 ORDER BY seq DESC LIMIT 1";
      QV_TRY(note(where, {kind}));
    }
    QV_TRY(note("WHERE origin = 'live' AND hidden = 0 AND kind IN ('tip', 'paid_message') AND (kind = 'paid_message' "
                "OR json_extract(data, '$.status') = 'captured') AND (source_id IS NULL OR NOT EXISTS ( SELECT 1 FROM "
                "events r WHERE r.kind = 'reversal' AND r.origin = 'live' AND r.hidden = 0 AND "
                "json_extract(r.data, '$.original_source_id') = events.source_id )) ORDER BY seq DESC LIMIT 1",
                {}));
    QV_TRY(note("WHERE origin = 'live' AND hidden = 0 AND kind = 'platform_gift' AND json_extract(data, "
                "'$.value.unit') = 'bits' ORDER BY seq DESC LIMIT 1",
                {}));
    return labels;
  });
}

ReadResult<labels::PeriodTally> count_period(Db& db, const std::vector<std::string>& kinds,
                                             std::optional<std::int64_t> from, std::optional<std::int64_t> to) {
  auto list = kinds_json(kinds);
  return db.read_connection([&](Connection& c) { return run_period(c, list, from, to); });
}

ReadResult<SupportSnapshot> count_support_snapshot(Db& db, std::optional<std::int64_t> from,
                                                   std::optional<std::int64_t> to) {
  static const std::vector<std::string> kSupportKinds = {"follow",        "subscription", "gift_batch", "tip",
                                                         "paid_message", "platform_gift", "raid"};
  return db.read_connection([&](Connection& c) -> ReadResult<SupportSnapshot> {
    QV_TRY(c.execute_batch("BEGIN"));
    auto snapshot = [&]() -> ReadResult<SupportSnapshot> {
      auto row = QV_TRY(c.query_row("SELECT COALESCE(MAX(seq), 0) FROM events"));
      SupportSnapshot s;
      s.max_seq = row ? std::max<std::int64_t>(QV_TRY(row->int64(0)), 0) : 0;
      s.tally = QV_TRY(run_period(c, kinds_json(kSupportKinds), from, to));
      return s;
    }();
    (void)c.execute_batch("COMMIT");
    return snapshot;
  });
}

}  // namespace qv::store
