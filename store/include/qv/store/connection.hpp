#pragma once
// One SQLite connection, configured the way every connection of quorvel.db is: busy
// timeout 5000 ms, WAL, synchronous NORMAL, foreign keys on. Opened without SQLite's own
// mutex, so one thread at a time: the Db keeps each connection behind its own lock.
// Statements are kept per connection (by their text) once prepared, hold exactly one SQL
// statement, and take numbered parameters only.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/sql_value.hpp"

struct sqlite3;

namespace qv::store {

using Params = std::initializer_list<SqlParam>;

inline constexpr std::chrono::milliseconds kBusyTimeout{5000};

class Connection {
 public:
  Connection(Connection&& other) noexcept;
  Connection& operator=(Connection&& other) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();

  // Runs one statement to completion; gives the number of rows it changed.
  [[nodiscard]] Result<std::uint64_t, StoreError> execute(std::string_view sql, Params params = {});
  // Steps once: the first row, or none.
  [[nodiscard]] Result<std::optional<Row>, StoreError> query_row(std::string_view sql, Params params = {});
  // Steps to the end.
  [[nodiscard]] Result<std::vector<Row>, StoreError> query_rows(std::string_view sql, Params params = {});
  // Runs a text of several statements (migration scripts, BEGIN/COMMIT). Fixed texts only.
  [[nodiscard]] Result<void, StoreError> execute_batch(std::string_view sql);

  // Inside a transaction (sqlite3_get_autocommit is 0).
  [[nodiscard]] bool in_transaction() const;
  [[nodiscard]] Result<void, StoreError> set_busy_timeout(std::chrono::milliseconds timeout);

  // The raw handle, for the few calls the wrappers above don't cover.
  [[nodiscard]] sqlite3* handle() const { return db_; }

  friend Result<Connection, StoreError> open_connection(const std::filesystem::path& path, bool check);

 private:
  explicit Connection(sqlite3* db) : db_(db) {}
  sqlite3* db_ = nullptr;
};

// Opens and configures one connection on `path`. With `check` (the writer only) it also
// runs quick_check and refuses a damaged file.
[[nodiscard]] Result<Connection, StoreError> open_connection(const std::filesystem::path& path, bool check);

// "PRAGMA quick_check": the first column of the first row ("ok" for a sound file).
[[nodiscard]] Result<std::string, StoreError> quick_check(Connection& conn);

}  // namespace qv::store
