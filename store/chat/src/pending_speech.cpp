#include "qv/store/chat/pending_speech.hpp"

#include <string>
#include <utility>

#include "qv/store/rows/row_readers.hpp"

namespace qv::store {
namespace {

const std::string kSelectItem = "SELECT id, event_id, text, created_at, platform, name, amount FROM tts_pending";

std::uint64_t as_count(std::int64_t n) { return n < 0 ? 0 : static_cast<std::uint64_t>(n); }

}  // namespace

Result<PendingSpeech, StoreError> read_pending_speech(const Row& row) {
  PendingSpeech p;
  p.id = QV_TRY(row.text(0));
  p.event_id = QV_TRY(row.text(1));
  p.text = QV_TRY(row.text(2));
  p.created_at = QV_TRY(row.int64(3));
  p.platform = QV_TRY(row.opt_text(4));
  p.name = QV_TRY(row.opt_text(5));
  p.amount = QV_TRY(row.opt_text(6));
  return p;
}

Result<void, StoreError> save_pending_speech(Db& db, const PendingSpeech& item) {
  return db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    QV_TRY(c.execute(
        "INSERT OR REPLACE INTO tts_pending(id, event_id, text, created_at, platform, name, amount) VALUES (?1, ?2, "
        "?3, ?4, ?5, ?6, ?7)",
        {item.id, item.event_id, item.text, item.created_at, item.platform, item.name, item.amount}));
    return {};
  });
}

Result<std::optional<PendingSpeech>, StoreError> take_pending_speech(Db& db, std::string_view id) {
  return db.write_transaction([&](Connection& c) -> Result<std::optional<PendingSpeech>, StoreError> {
    std::optional<PendingSpeech> item;
    if (auto row = QV_TRY(c.query_row(kSelectItem + " WHERE id = ?1", {id}))) item = QV_TRY(read_pending_speech(*row));
    QV_TRY(c.execute("DELETE FROM tts_pending WHERE id = ?1", {id}));
    return item;
  });
}

Result<std::uint64_t, StoreError> drop_pending_speech_of_user(Db& db, Platform platform, std::string_view user_id) {
  if (user_id.empty()) return std::uint64_t{0};
  return db.write_transaction([&](Connection& c) {
    return c.execute(
        "DELETE FROM tts_pending WHERE event_id IN ( SELECT id FROM events WHERE platform = ?1 AND actor_id = ?2 AND "
        "kind = 'chat_message' )",
        {platform_name(platform), user_id});
  });
}

Result<std::uint64_t, StoreError> drop_pending_speech_of_event(Db& db, std::string_view event_id) {
  return db.write_transaction(
      [&](Connection& c) { return c.execute("DELETE FROM tts_pending WHERE event_id = ?1", {event_id}); });
}

Result<std::uint64_t, StoreError> pending_chat_speech_count(Db& db) {
  return db.read_connection([](Connection& c) -> Result<std::uint64_t, StoreError> {
    auto row = QV_TRY(c.query_row(
        "SELECT COUNT(*) FROM tts_pending t JOIN events e ON e.id = t.event_id WHERE e.kind = 'chat_message'"));
    return row ? as_count(QV_TRY(row->int64(0))) : 0;
  });
}

Result<std::vector<PendingSpeech>, StoreError> pending_speech_list(Db& db) {
  return db.read_connection([](Connection& c) -> Result<std::vector<PendingSpeech>, StoreError> {
    auto rows = QV_TRY(c.query_rows(kSelectItem + " ORDER BY created_at LIMIT 500"));
    return collect_rows<PendingSpeech>(rows, read_pending_speech);
  });
}

Result<std::optional<PendingSpeech>, StoreError> pending_speech_item(Db& db, std::string_view id) {
  return db.read_connection([&](Connection& c) -> Result<std::optional<PendingSpeech>, StoreError> {
    auto row = QV_TRY(c.query_row(kSelectItem + " WHERE id = ?1", {id}));
    if (!row) return std::optional<PendingSpeech>();
    return std::optional<PendingSpeech>(QV_TRY(read_pending_speech(*row)));
  });
}

}  // namespace qv::store
