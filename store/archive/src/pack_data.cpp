#include "qv/store/archive/pack_data.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "qv/json/parse.hpp"
#include "qv/json/write.hpp"
#include "qv/store/archive/tips_csv.hpp"
#include "qv/text/utf8.hpp"

namespace qv::store {
namespace {

constexpr std::string_view kHistoryUpload = "history_upload";

StoreError sql_error(sqlite3* db, int code) {
  return StoreError::Sql{code, sqlite3_errmsg(db)};
}

Result<json::Value, StoreError> column_value(sqlite3_stmt* stmt, int i) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
      return json::Value(static_cast<std::int64_t>(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT: {
      const double d = sqlite3_column_double(stmt, i);
      return std::isfinite(d) ? json::Value(d) : json::Value();
    }
    case SQLITE_TEXT: {
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
      std::string text(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
      if (!is_valid_utf8(text)) {
        return fail(StoreError::Sql{SQLITE_MISMATCH, std::string("column ") + sqlite3_column_name(stmt, i) +
                                                         " holds text that is not UTF-8"});
      }
      return json::Value(std::move(text));
    }
    default:  // NULL and BLOB
      return json::Value();
  }
}

}  // namespace

Result<std::vector<json::Object>, StoreError> dump_table(Connection& conn, std::string_view table) {
  if (std::find(kPackTables.begin(), kPackTables.end(), table) == kPackTables.end()) {
    return fail(StoreError::Sql{SQLITE_MISUSE, "not a pack table: " + std::string(table)});
  }
  // The name is one of the fixed list above, never outside input.
  const std::string sql = "SELECT * FROM " + std::string(table);
  sqlite3* db = conn.handle();
  sqlite3_stmt* raw = nullptr;
  if (int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr); rc != SQLITE_OK) return fail(sql_error(db, rc));
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> stmt(raw, &sqlite3_finalize);
  const int columns = sqlite3_column_count(raw);
  std::vector<json::Object> rows;
  for (;;) {
    const int rc = sqlite3_step(raw);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) return fail(sql_error(db, rc));
    json::Object row;
    for (int i = 0; i < columns; ++i) row.insert_or_assign(sqlite3_column_name(raw, i), QV_TRY(column_value(raw, i)));
    rows.emplace_back(std::move(row));
  }
  return rows;
}

Result<PackData, StoreError> collect_pack_data(Connection& conn, bool ordered_media_ids) {
  PackData data;
  for (std::string_view table : kPackTables) {
    auto rows = QV_TRY(dump_table(conn, table));
    if (table == "settings") {
      std::erase_if(rows, [](const json::Object& row) {
        auto key = row.find("key");
        return key != row.end() && key->second.as_string() && *key->second.as_string() == kHistoryUpload;
      });
    }
    data.tables.push_back(PackTable{std::string(table), std::move(rows)});
  }
  auto ids = QV_TRY(conn.query_rows(ordered_media_ids ? "SELECT id FROM media ORDER BY id" : "SELECT id FROM media"));
  for (const Row& row : ids) data.media_ids.push_back(QV_TRY(row.text(0)));
  data.tips = QV_TRY(write_tips_csv(conn));
  return data;
}

bool keep_imported_setting(const std::optional<json::Value>& current_engine, json::Object& row) {
  auto key_member = row.find("key");
  const std::string* key = key_member != row.end() ? key_member->second.as_string() : nullptr;
  if (key == nullptr) return true;
  if (*key == kHistoryUpload) return false;
  if (*key != "obs" && *key != "engine") return true;

  auto value_member = row.find("value");
  json::Value* value = value_member != row.end() ? &value_member->second : nullptr;
  const std::string* text = value ? value->as_string() : nullptr;
  if (text == nullptr) return false;
  auto parsed = json::parse(*text);
  if (!parsed || parsed->as_object() == nullptr) return false;

  if (*key == "obs") {
    // An imported pack must never point the OBS connection at another machine.
    const json::Value* host = parsed->find("host");
    const std::string* h = host ? host->as_string() : nullptr;
    return h && (*h == "localhost" || *h == "127.0.0.1" || *h == "::1");
  }

  json::Object& engine = *parsed->as_object();
  static constexpr std::string_view kMachineFields[] = {"lan_access", "api_keys_over_lan", "launch_at_login",
                                                        "close_to_tray", "crash_reports"};
  for (std::string_view field : kMachineFields) {
    const json::Value* mine = current_engine ? current_engine->find(field) : nullptr;
    if (mine) {
      engine.insert_or_assign(std::string(field), *mine);
    } else if (auto it = engine.find(field); it != engine.end()) {
      engine.erase(it);
    }
  }
  *value = json::Value(json::write_compact(*parsed));
  return true;
}

}  // namespace qv::store
