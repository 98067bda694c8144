#include "qv/store/settings_rows.hpp"

#include "qv/time/wall.hpp"

namespace qv::store {
namespace {

// The one upsert every settings write runs: the whole row is created or replaced.
constexpr std::string_view kUpsertSetting =
    "INSERT INTO settings(key, value, updated_at) VALUES (?1, ?2, ?3)\n"
    "             ON CONFLICT(key) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at";

}  // namespace

Result<std::optional<std::string>, StoreError> read_setting(Db& db, std::string_view key) {
  return db.read_connection([&](Connection& c) -> Result<std::optional<std::string>, StoreError> {
    auto row = QV_TRY(c.query_row("SELECT value FROM settings WHERE key = ?1", {key}));
    if (!row) return std::optional<std::string>();
    return row->text(0).map([](std::string s) { return std::optional<std::string>(std::move(s)); });
  });
}

Result<void, StoreError> write_setting_json(Db& db, std::string_view key, std::string_view json_text) {
  auto at = now_ms();
  return db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    QV_TRY(c.execute(kUpsertSetting, {key, json_text, at}));
    return {};
  });
}

Result<void, StoreError> delete_setting(Db& db, std::string_view key) {
  return db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    QV_TRY(c.execute("DELETE FROM settings WHERE key = ?1", {key}));
    return {};
  });
}

}  // namespace qv::store
