#pragma once
// The watch-time upsert prepared once and run for every account of a tick, on the
// writer inside the caller's transaction.
#include <cstdint>
#include <string_view>

#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/connection.hpp"

struct sqlite3_stmt;

namespace qv::store {

class WatchUpsert {
 public:
  [[nodiscard]] static Result<WatchUpsert, StoreError> prepare(Connection& tx);
  WatchUpsert(WatchUpsert&& other) noexcept : conn_(other.conn_), stmt_(other.stmt_) { other.stmt_ = nullptr; }
  WatchUpsert(const WatchUpsert&) = delete;
  WatchUpsert& operator=(const WatchUpsert&) = delete;
  WatchUpsert& operator=(WatchUpsert&&) = delete;
  ~WatchUpsert();

  [[nodiscard]] Result<void, StoreError> run(std::string_view platform, std::string_view user_id, std::int64_t minutes,
                                             std::int64_t now);

 private:
  WatchUpsert(Connection& conn, sqlite3_stmt* stmt) : conn_(&conn), stmt_(stmt) {}
  Connection* conn_;
  sqlite3_stmt* stmt_;
};

}  // namespace qv::store
