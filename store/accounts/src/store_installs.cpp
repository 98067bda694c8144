#include "qv/store/accounts/store_installs.hpp"

#include "qv/json/read.hpp"
#include "qv/store/rows/row_readers.hpp"

namespace qv::store {
namespace {

constexpr std::string_view kInstallColumns =
    "SELECT item_id, kind, format, title, version, creator_id, creator_name, package_sha256, design_ids, rule_ids, "
    "plugin_id, installed_at, updated_at, displaced_defaults FROM store_installs ";
constexpr std::string_view kUndoColumns =
    "SELECT token, action, item_id, item_title, snapshot_json, created_at FROM store_undo ";

Result<StoreInstallRecord, StoreError> install_from_row(const Row& r) {
  StoreInstallRecord s;
  s.item_id = QV_TRY(r.text(0));
  s.kind = QV_TRY(r.text(1));
  s.format = QV_TRY(r.text(2));
  s.title = QV_TRY(r.text(3));
  s.version = QV_TRY(r.text(4));
  s.creator_id = QV_TRY(r.text(5));
  s.creator_name = QV_TRY(r.text(6));
  s.package_sha256 = QV_TRY(r.text(7));
  s.design_ids = QV_TRY(read_json_column<std::vector<std::string>>(r, 8));
  s.rule_ids = QV_TRY(read_json_column<std::vector<std::string>>(r, 9));
  s.plugin_id = QV_TRY(r.opt_text(10));
  s.installed_at = QV_TRY(r.int64(11));
  s.updated_at = QV_TRY(r.int64(12));
  s.displaced = QV_TRY(read_json_column<std::vector<community::DisplacedDefault>>(r, 13));
  return s;
}

StoreError not_installed() { return StoreError::NotFound{"installed store item"}; }

Result<void, StoreError> delete_install(Connection& c, std::string_view item_id) {
  if (QV_TRY(c.execute("DELETE FROM store_installs WHERE item_id = ?1", {item_id})) == 0) return fail(not_installed());
  return {};
}

// The row as stored once the writer is released; the record passed in when it is gone.
Result<StoreInstallRecord, StoreError> read_back(Db& db, const StoreInstallRecord& record) {
  auto stored = QV_TRY(store_install(db, record.item_id));
  return stored ? std::move(*stored) : record;
}

}  // namespace

Result<std::optional<StoreInstallRecord>, StoreError> store_install(Db& db, std::string_view item_id) {
  return db.read_connection([&](Connection& c) -> Result<std::optional<StoreInstallRecord>, StoreError> {
    auto row = QV_TRY(c.query_row(std::string(kInstallColumns) + "WHERE item_id = ?1", {item_id}));
    if (!row) return std::optional<StoreInstallRecord>();
    return std::optional<StoreInstallRecord>(QV_TRY(install_from_row(*row)));
  });
}

Result<std::vector<StoreInstallRecord>, StoreError> store_installs(Db& db) {
  return db.read_connection([&](Connection& c) -> Result<std::vector<StoreInstallRecord>, StoreError> {
    auto rows = QV_TRY(c.query_rows(std::string(kInstallColumns) + "ORDER BY updated_at DESC, item_id"));
    std::vector<StoreInstallRecord> out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back(QV_TRY(install_from_row(r)));
    return out;
  });
}

Result<std::optional<StoreUndoSummary>, StoreError> latest_store_undo(Db& db) {
  return db.read_connection([&](Connection& c) -> Result<std::optional<StoreUndoSummary>, StoreError> {
    auto row = QV_TRY(c.query_row(
        "SELECT token, action, item_id, item_title, created_at FROM store_undo ORDER BY rowid DESC LIMIT 1"));
    if (!row) return std::optional<StoreUndoSummary>();
    return std::optional<StoreUndoSummary>(StoreUndoSummary{
        QV_TRY(row->text(0)), QV_TRY(row->text(1)), QV_TRY(row->text(2)), QV_TRY(row->text(3)), QV_TRY(row->int64(4))});
  });
}

Result<void, StoreError> upsert_store_install(Connection& conn, const StoreInstallRecord& s) {
  auto design_ids = json::write_text(s.design_ids);
  auto rule_ids = json::write_text(s.rule_ids);
  auto displaced = json::write_text(s.displaced);
  QV_TRY(conn.execute(
      "INSERT INTO store_installs (item_id, kind, format, title, version, creator_id, creator_name, package_sha256, "
      "design_ids, rule_ids, plugin_id, installed_at, updated_at, displaced_defaults) VALUES (?1, ?2, ?3, ?4, ?5, "
      "?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14) ON CONFLICT(item_id) DO UPDATE SET kind = excluded.kind, format = "
      "excluded.format, title = excluded.title, version = excluded.version, creator_id = excluded.creator_id, "
      "creator_name = excluded.creator_name, package_sha256 = excluded.package_sha256, design_ids = "
      "excluded.design_ids, rule_ids = excluded.rule_ids, plugin_id = excluded.plugin_id, displaced_defaults = "
      "excluded.displaced_defaults, updated_at = excluded.updated_at",
      {s.item_id, s.kind, s.format, s.title, s.version, s.creator_id, s.creator_name, s.package_sha256, design_ids,
       rule_ids, s.plugin_id, s.installed_at, s.updated_at, displaced}));
  return {};
}

Result<void, StoreError> write_store_undo(Connection& conn, const StoreUndoEntry& e) {
  auto snapshot = e.snapshot.serialize();
  QV_TRY(conn.execute(
      "INSERT INTO store_undo(token, action, item_id, item_title, snapshot_json, created_at) VALUES (?1, ?2, ?3, ?4, "
      "?5, ?6) ON CONFLICT(token) DO UPDATE SET action = excluded.action, item_id = excluded.item_id, item_title = "
      "excluded.item_title, snapshot_json = excluded.snapshot_json, created_at = excluded.created_at",
      {e.token, e.action, e.item_id, e.item_title, snapshot, e.created_at}));
  QV_TRY(conn.execute(
      "DELETE FROM store_undo WHERE token NOT IN ( SELECT token FROM store_undo ORDER BY rowid DESC LIMIT ?1 )",
      {kStoreUndoKept}));
  return {};
}

Result<StoreUndoEntry, StoreError> read_store_undo(Connection& conn, const std::optional<std::string>& token) {
  auto row = token ? QV_TRY(conn.query_row(std::string(kUndoColumns) + "WHERE token = ?1", {*token}))
                   : QV_TRY(conn.query_row(std::string(kUndoColumns) + "ORDER BY rowid DESC LIMIT 1"));
  if (!row) return fail(StoreError::NotFound{"undo action"});
  StoreUndoEntry e;
  e.token = QV_TRY(row->text(0));
  e.action = QV_TRY(row->text(1));
  e.item_id = QV_TRY(row->text(2));
  e.item_title = QV_TRY(row->text(3));
  auto snapshot = community::StoreUndoSnapshot::read(QV_TRY(row->text(4)));
  if (!snapshot) return fail(StoreError::Conflict{"corrupt undo snapshot: " + snapshot.error().text()});
  e.snapshot = std::move(*snapshot);
  e.created_at = QV_TRY(row->int64(5));
  return e;
}

Result<StoreInstallRecord, StoreError> save_store_install(Db& db, const StoreInstallRecord& record) {
  QV_TRY(db.write_transaction([&](Connection& c) { return upsert_store_install(c, record); }));
  return read_back(db, record);
}

Result<std::pair<StoreInstallRecord, StoreUndoSummary>, StoreError> save_store_install_with_undo(
    Db& db, const StoreInstallRecord& record, const StoreUndoEntry& entry) {
  QV_TRY(db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    QV_TRY(upsert_store_install(c, record));
    return write_store_undo(c, entry);
  }));
  auto stored = QV_TRY(read_back(db, record));
  return std::pair{std::move(stored), entry.summary()};
}

Result<void, StoreError> remove_store_install(Db& db, std::string_view item_id) {
  return db.write_transaction([&](Connection& c) { return delete_install(c, item_id); });
}

Result<StoreUndoSummary, StoreError> remove_store_install_with_undo(Db& db, std::string_view item_id,
                                                                    const StoreUndoEntry& entry) {
  QV_TRY(db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    QV_TRY(delete_install(c, item_id));
    return write_store_undo(c, entry);
  }));
  return entry.summary();
}

Result<StoreUndoEntry, StoreError> store_undo_entry(Db& db, const std::optional<std::string>& token) {
  return db.write_transaction([&](Connection& c) { return read_store_undo(c, token); });
}

Result<void, StoreError> delete_store_undo(Db& db, std::string_view token) {
  return db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    QV_TRY(c.execute("DELETE FROM store_undo WHERE token = ?1", {token}));
    return {};
  });
}

}  // namespace qv::store
