#include "qv/store/events/event_log.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "qv/json/read.hpp"
#include "qv/store/rows/last_rowid.hpp"

namespace qv::store {
namespace {

constexpr std::string_view kInsertEvent =
    "INSERT OR IGNORE INTO events(id, platform, source_id, kind, origin, occurred_at, received_at, actor_id, "
    "actor_name, data) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)";

constexpr std::string_view kEventPage =
    "SELECT seq, id, platform, source_id, origin, occurred_at, received_at, data FROM events WHERE (?1 IS NULL OR "
    "seq < ?1) AND (json_array_length(?2) = 0 OR kind IN (SELECT value FROM json_each(?2))) AND (?4 = 0 OR hidden = "
    "0) ORDER BY seq DESC LIMIT ?3";

constexpr std::string_view kTopChatters =
    "SELECT platform, MAX(actor_name), COUNT(*) AS n FROM events WHERE kind = 'chat_message' AND origin = 'live' "
    "AND occurred_at >= ?1 AND occurred_at < ?3 AND actor_id IS NOT NULL AND "
    "(COALESCE(json_extract(data, '$.actor.roles'), 0) & 257) = 0 GROUP BY platform, actor_id ORDER BY n DESC, "
    "MAX(seq) DESC LIMIT ?2";

constexpr std::string_view kChatModerators =
    "SELECT platform, MAX(actor_name) AS name FROM events WHERE kind = 'chat_message' AND origin = 'live' AND "
    "hidden = 0 AND occurred_at >= ?1 AND occurred_at < ?2 AND (COALESCE(json_extract(data, '$.actor.roles'), 0) & "
    "2) != 0 AND (COALESCE(json_extract(data, '$.actor.roles'), 0) & 256) = 0 AND actor_name IS NOT NULL AND "
    "actor_name != '' GROUP BY platform, LOWER(actor_name) ORDER BY LOWER(MAX(actor_name)) ASC LIMIT ?3";

std::uint64_t as_count(std::int64_t n) { return n < 0 ? 0 : static_cast<std::uint64_t>(n); }

// One optional integer from the first column of a one-row aggregate.
EventResult<std::optional<std::int64_t>> optional_time(Db& db, std::string_view sql, Params params) {
  return db.read_connection([&](Connection& c) -> EventResult<std::optional<std::int64_t>> {
    auto row = QV_TRY(c.query_row(sql, params));
    if (!row) return std::optional<std::int64_t>();
    return row->opt_int64(0);
  });
}

std::string_view origin_key(EventOrigin o) {
  switch (o) {
    case EventOrigin::Live:
      return "live";
    case EventOrigin::Backfill:
      return "backfill";
    case EventOrigin::Replay:
      return "replay";
    case EventOrigin::Test:
      return "test";
  }
  return "live";
}

std::string kinds_array(const std::vector<std::string>& kinds) { return json::write_text(kinds); }

}  // namespace

EventResult<std::optional<std::uint64_t>> insert_event(Db& db, const Event& event) {
  using Out = std::optional<std::uint64_t>;
  if (event.origin == EventOrigin::Test) return Out();
  // Encoded before the writer's lock is taken.
  const std::string data = write_event_kind(event.kind);
  const Actor* person = event_actor(event.kind);
  std::optional<std::string_view> actor_id;
  std::optional<std::string_view> actor_name;
  if (person != nullptr) {
    if (person->id) actor_id = *person->id;
    actor_name = person->display_name;
  }
  const std::string_view kind = event_type_name(event_type(event.kind));
  const std::string_view platform = platform_name(event.platform);
  const std::string_view origin_name = origin_key(event.origin);
  return db.write_transaction([&](Connection& c) -> EventResult<Out> {
    auto changed = QV_TRY(c.execute(kInsertEvent, {event.id, platform, event.source_id, kind, origin_name,
                                                   event.occurred_at, event.received_at, actor_id, actor_name, data}));
    if (changed == 0) return Out();
    return Out(as_count(last_insert_rowid(c)));
  });
}

EventResult<std::uint64_t> prune_chat(Db& db, std::uint32_t days, std::int64_t now) {
  const std::int64_t cutoff = now - static_cast<std::int64_t>(days) * kDayMs;
  return db.write_transaction([&](Connection& c) {
    return c.execute("DELETE FROM events WHERE kind = 'chat_message' AND received_at < ?1", {cutoff});
  });
}

EventResult<std::uint64_t> hide_recent_chat(Db& db, Platform platform, std::string_view user_id, std::int64_t since) {
  return db.write_transaction([&](Connection& c) {
    return c.execute(
        "UPDATE events SET hidden = 1 WHERE platform = ?1 AND actor_id = ?2 AND kind = 'chat_message' AND "
        "received_at >= ?3 AND hidden = 0",
        {platform_name(platform), user_id, since});
  });
}

EventResult<bool> hide_by_source(Db& db, Platform platform, std::string_view source_id) {
  return db.write_transaction([&](Connection& c) -> EventResult<bool> {
    auto n = QV_TRY(c.execute("UPDATE events SET hidden = 1 WHERE platform = ?1 AND source_id = ?2 AND hidden = 0",
                              {platform_name(platform), source_id}));
    return n > 0;
  });
}

EventResult<bool> hold_event(Db& db, std::string_view event_id) {
  return db.write_transaction([&](Connection& c) -> EventResult<bool> {
    auto n = QV_TRY(c.execute("UPDATE events SET held = 1, hidden = 1 WHERE id = ?1", {event_id}));
    return n > 0;
  });
}

EventResult<std::optional<Event>> release_held(Db& db, std::string_view event_id, bool unhide) {
  auto changed = db.write_transaction([&](Connection& c) {
    return c.execute(
        "UPDATE events SET held = 0, hidden = CASE WHEN ?2 THEN 0 ELSE hidden END WHERE id = ?1 AND held = 1",
        {event_id, unhide});
  });
  if (!changed) return fail(std::move(changed).error());
  if (*changed == 0) return std::optional<Event>();
  // Read back after the writer's lock is released.
  return event_by_id(db, event_id);
}

EventResult<std::optional<std::int64_t>> last_stream_online(Db& db) {
  return optional_time(db, "SELECT MAX(occurred_at) FROM events WHERE kind = 'stream_online' AND origin = 'live'", {});
}

EventResult<std::optional<std::int64_t>> last_stream_offline_since(Db& db, std::int64_t since) {
  return optional_time(
      db, "SELECT MAX(occurred_at) FROM events WHERE kind = 'stream_offline' AND origin = 'live' AND occurred_at >= ?1",
      {since});
}

EventResult<ChatActivity> chat_activity(Db& db, std::int64_t from, std::int64_t to, std::uint32_t limit) {
  return db.read_connection([&](Connection& c) -> EventResult<ChatActivity> {
    ChatActivity out;
    auto count = QV_TRY(c.query_row(
        "SELECT COUNT(*) FROM events WHERE kind = 'chat_message' AND origin = 'live' AND occurred_at >= ?1 AND "
        "occurred_at < ?2",
        {from, to}));
    if (count) out.messages = as_count(QV_TRY(count->int64(0)));
    auto rows = QV_TRY(c.query_rows(kTopChatters, {from, limit, to}));
    out.top = QV_TRY(collect_rows<TopChatter>(rows, read_top_chatter));
    return out;
  });
}

EventResult<std::vector<ChatModerator>> chat_moderators(Db& db, std::int64_t from, std::int64_t to,
                                                        std::uint64_t limit) {
  const auto clamped = static_cast<std::int64_t>(std::clamp<std::uint64_t>(limit, 1, 200));
  return db.read_connection([&](Connection& c) -> EventResult<std::vector<ChatModerator>> {
    auto rows = QV_TRY(c.query_rows(kChatModerators, {from, to, clamped}));
    return collect_rows<ChatModerator>(rows, read_chat_moderator);
  });
}

EventResult<std::vector<Event>> support_events_since(Db& db, std::int64_t since) {
  const std::string kinds = kinds_array({SUPPORT_EVENT_KINDS.begin(), SUPPORT_EVENT_KINDS.end()});
  return db.read_connection([&](Connection& c) -> EventResult<std::vector<Event>> {
    auto rows = QV_TRY(c.query_rows(
        "SELECT id, platform, source_id, origin, occurred_at, received_at, data, seq FROM events WHERE occurred_at "
        ">= ?1 AND origin = 'live' AND kind IN (SELECT value FROM json_each(?2)) ORDER BY seq ASC LIMIT 5000",
        {since, kinds}));
    return collect_rows<Event>(rows, [](const Row& r) { return read_event(r, EventColumns::Recent); });
  });
}

EventResult<std::optional<std::int64_t>> first_follow_at(Db& db, Platform platform, std::string_view user_id) {
  return optional_time(db,
                       "SELECT MIN(occurred_at) FROM events WHERE platform = ?1 AND actor_id = ?2 AND kind = 'follow'",
                       {platform_name(platform), user_id});
}

EventResult<std::optional<std::string>> latest_event_id_by(Db& db, Platform platform, std::string_view user_id,
                                                           std::string_view kind) {
  return db.read_connection([&](Connection& c) -> EventResult<std::optional<std::string>> {
    auto row = QV_TRY(c.query_row(
        "SELECT id FROM events WHERE platform = ?1 AND actor_id = ?2 AND kind = ?3 ORDER BY seq DESC LIMIT 1",
        {platform_name(platform), user_id, kind}));
    if (!row) return std::optional<std::string>();
    return std::optional<std::string>(QV_TRY(row->text(0)));
  });
}

EventResult<std::optional<Event>> latest_event_by(Db& db, Platform platform, std::string_view user_id,
                                                  std::string_view kind) {
  auto id = QV_TRY(latest_event_id_by(db, platform, user_id, kind));
  if (!id) return std::optional<Event>();
  return event_by_id(db, *id);
}

EventResult<std::optional<Event>> visible_chat_message(Db& db, std::string_view event_id) {
  return db.read_connection([&](Connection& c) -> EventResult<std::optional<Event>> {
    auto row = QV_TRY(c.query_row(
        "SELECT seq, id, platform, source_id, origin, occurred_at, received_at, data FROM events WHERE id = ?1 AND "
        "kind = 'chat_message' AND hidden = 0 LIMIT 1",
        {event_id}));
    if (!row) return std::optional<Event>();
    return std::optional<Event>(QV_TRY(read_event(*row, EventColumns::Page)));
  });
}

EventResult<std::optional<std::uint64_t>> event_seq(Db& db, std::string_view event_id) {
  return db.read_connection([&](Connection& c) -> EventResult<std::optional<std::uint64_t>> {
    auto row = QV_TRY(c.query_row("SELECT seq FROM events WHERE id = ?1", {event_id}));
    if (!row) return std::optional<std::uint64_t>();
    return std::optional<std::uint64_t>(as_count(QV_TRY(row->int64(0))));
  });
}

EventResult<std::vector<std::string>> held_event_ids(Db& db, std::uint32_t limit) {
  return db.read_connection([&](Connection& c) -> EventResult<std::vector<std::string>> {
    auto rows = QV_TRY(c.query_rows("SELECT id FROM events WHERE held = 1 ORDER BY seq LIMIT ?1", {limit}));
    return collect_rows<std::string>(rows, [](const Row& r) { return read_text_column(r, 0); });
  });
}

EventResult<std::vector<Event>> held_events(Db& db, std::uint32_t limit) {
  auto ids = QV_TRY(held_event_ids(db, limit));
  std::vector<Event> out;
  out.reserve(ids.size());
  for (const auto& id : ids) {
    // An event pruned since the ids were read is simply left out.
    if (auto e = QV_TRY(event_by_id(db, id))) out.push_back(std::move(*e));
  }
  return out;
}

EventResult<std::vector<Event>> event_page(Db& db, std::optional<std::uint64_t> before,
                                           const std::vector<std::string>& kinds, std::uint32_t limit,
                                           bool visible_only) {
  const std::uint32_t clamped = std::clamp<std::uint32_t>(limit, 1, 500);
  const std::string kinds_text = kinds_array(kinds);
  std::optional<std::int64_t> bound;
  if (before) {
    bound = *before > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                ? std::numeric_limits<std::int64_t>::max()
                : static_cast<std::int64_t>(*before);
  }
  return db.read_connection([&](Connection& c) -> EventResult<std::vector<Event>> {
    auto rows = QV_TRY(c.query_rows(kEventPage, {bound, kinds_text, clamped, visible_only}));
    return collect_rows<Event>(rows, [](const Row& r) { return read_event(r, EventColumns::Page); });
  });
}

EventResult<std::optional<Event>> event_by_id(Db& db, std::string_view event_id) {
  auto seq = QV_TRY(event_seq(db, event_id));
  if (!seq) return std::optional<Event>();
  auto page = QV_TRY(event_page(db, *seq + 1, {}, 1, false));
  if (page.empty()) return std::optional<Event>();
  return std::optional<Event>(std::move(page.front()));
}

}  // namespace qv::store
