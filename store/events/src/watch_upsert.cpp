#include "watch_upsert.hpp"

#include <sqlite3.h>

#include <string>

namespace qv::store {
namespace {

constexpr std::string_view kUpsert =
    "INSERT INTO watch_time(platform, user_id, minutes, updated_at) VALUES (?1, ?2, ?3, ?4) ON CONFLICT(platform, "
    "user_id) DO UPDATE SET minutes = MIN(watch_time.minutes + excluded.minutes, 100000000), updated_at = "
    "excluded.updated_at";

StoreError sql_error(sqlite3* db, int code) {
  const char* msg = sqlite3_errmsg(db);
  return StoreError::Sql{sqlite3_extended_errcode(db), msg != nullptr ? msg : sqlite3_errstr(code)};
}

}  // namespace

Result<WatchUpsert, StoreError> WatchUpsert::prepare(Connection& tx) {
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(tx.handle(), kUpsert.data(), static_cast<int>(kUpsert.size()), &stmt, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    return fail(sql_error(tx.handle(), rc));
  }
  return WatchUpsert(tx, stmt);
}

WatchUpsert::~WatchUpsert() {
  if (stmt_ != nullptr) sqlite3_finalize(stmt_);
}

Result<void, StoreError> WatchUpsert::run(std::string_view platform, std::string_view user_id, std::int64_t minutes,
                                          std::int64_t now) {
  sqlite3* db = conn_->handle();
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  int rc = sqlite3_bind_text64(stmt_, 1, platform.data(), platform.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (rc == SQLITE_OK)
    rc = sqlite3_bind_text64(stmt_, 2, user_id.data(), user_id.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int64(stmt_, 3, minutes);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int64(stmt_, 4, now);
  if (rc != SQLITE_OK) return fail(sql_error(db, rc));
  rc = sqlite3_step(stmt_);
  if (rc != SQLITE_DONE) {
    auto error = sql_error(db, rc);
    sqlite3_reset(stmt_);
    return fail(std::move(error));
  }
  return {};
}

}  // namespace qv::store
