#include "qv/store/chat/autoreplies.hpp"

#include <algorithm>
#include <utility>

#include "qv/json/read.hpp"
#include "qv/store/rows/row_readers.hpp"
#include "qv/store/settings_rows.hpp"
#include "qv/text/white_space.hpp"

namespace qv::store {

Result<std::vector<bot::AutoReply>, StoreError> autoreplies(Db& db) {
  return db.read_connection([](Connection& c) -> Result<std::vector<bot::AutoReply>, StoreError> {
    auto rows = QV_TRY(c.query_rows("SELECT rule FROM autoreplies ORDER BY position, rowid"));
    return collect_rows<bot::AutoReply>(rows, [](const Row& r) { return read_json_column<bot::AutoReply>(r, 0); });
  });
}

Result<void, StoreError> save_autoreply(Db& db, const bot::AutoReply& reply) {
  if (trim_unicode_ws(reply.id).empty()) return fail(StoreError::Conflict{std::string(kAutoReplyIdText)});
  const std::string json = json::write_text(reply);
  return db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    QV_TRY(
        c.execute("INSERT INTO autoreplies(id, position, rule)\n"
                  "VALUES (?1, (SELECT COALESCE(MAX(position), -1) + 1 FROM autoreplies), ?2)\n"
                  "ON CONFLICT(id) DO UPDATE SET rule = excluded.rule",
                  {reply.id, json}));
    return {};
  });
}

Result<void, StoreError> delete_autoreply(Db& db, std::string_view id) {
  return db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    if (QV_TRY(c.execute("DELETE FROM autoreplies WHERE id = ?1", {id})) == 0) {
      return fail(StoreError::NotFound{"auto-reply"});
    }
    return {};
  });
}

Result<void, StoreError> reorder_autoreplies(Db& db, const std::vector<std::string>& ids) {
  return db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    auto rows = QV_TRY(c.query_rows("SELECT id FROM autoreplies"));
    auto stored = QV_TRY(collect_rows<std::string>(rows, [](const Row& r) { return read_text_column(r, 0); }));
    std::vector<std::string> given = ids;
    std::sort(given.begin(), given.end());
    given.erase(std::unique(given.begin(), given.end()), given.end());
    std::sort(stored.begin(), stored.end());
    if (given.size() != ids.size() || given != stored) {
      return fail(StoreError::Conflict{std::string(kAutoReplyOrderText)});
    }
    for (std::size_t k = 0; k < ids.size(); ++k) {
      QV_TRY(c.execute("UPDATE autoreplies SET position = ?1 WHERE id = ?2", {k, ids[k]}));
    }
    return {};
  });
}

Result<std::optional<std::string>, StoreError> ban_list_setting(Connection& conn) {
  auto row = QV_TRY(conn.query_row("SELECT value FROM settings WHERE key = ?1", {kBanListKey}));
  if (!row) return std::optional<std::string>();
  return std::optional<std::string>(QV_TRY(row->text(0)));
}

Result<bot::BanList, StoreError> load_ban_list(Db& db) {
  auto text = QV_TRY(db.read_connection([](Connection& c) { return ban_list_setting(c); }));
  if (!text) return bot::BanList{};
  auto list = json::read_text<bot::BanList>(*text);
  if (!list) return fail(StoreError(list.error()));
  return std::move(*list);
}

Result<void, StoreError> save_ban_list(Db& db, const bot::BanList& list) {
  return write_setting(db, kBanListKey, list);
}

}  // namespace qv::store
