#include "execute_bound.hpp"

#include <sqlite3.h>

#include <memory>

namespace qv::store {
namespace {

StoreError sql_error(sqlite3* db) { return StoreError::Sql{sqlite3_extended_errcode(db), sqlite3_errmsg(db)}; }

struct Finalize {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

}  // namespace

Result<std::uint64_t, StoreError> execute_bound(Connection& conn, std::string_view sql,
                                                const std::vector<SqlParam>& params) {
  sqlite3* db = conn.handle();
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
    return fail(sql_error(db));
  }
  std::unique_ptr<sqlite3_stmt, Finalize> stmt(raw);
  for (std::size_t i = 0; i < params.size(); ++i) {
    const int index = static_cast<int>(i + 1);
    const auto& v = params[i].get();
    int rc = SQLITE_OK;
    if (const auto* n = std::get_if<std::int64_t>(&v)) {
      rc = sqlite3_bind_int64(stmt.get(), index, *n);
    } else if (const auto* d = std::get_if<double>(&v)) {
      rc = sqlite3_bind_double(stmt.get(), index, *d);
    } else if (const auto* s = std::get_if<std::string_view>(&v)) {
      rc = sqlite3_bind_text64(stmt.get(), index, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else if (const auto* b = std::get_if<const Blob*>(&v)) {
      rc = sqlite3_bind_blob64(stmt.get(), index, (*b)->data(), (*b)->size(), SQLITE_TRANSIENT);
    } else {
      rc = sqlite3_bind_null(stmt.get(), index);
    }
    if (rc != SQLITE_OK) return fail(sql_error(db));
  }
  int rc = SQLITE_ROW;
  while (rc == SQLITE_ROW) rc = sqlite3_step(stmt.get());
  if (rc != SQLITE_DONE) return fail(sql_error(db));
  return static_cast<std::uint64_t>(sqlite3_changes64(db));
}

}  // namespace qv::store
