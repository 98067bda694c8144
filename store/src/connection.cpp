#include "qv/store/connection.hpp"

#include <sqlite3.h>

#include <cctype>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "qv/text/utf8.hpp"

namespace qv::store {
namespace {

StoreError sql_error(sqlite3* db, int code) {
  const char* msg = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
  return StoreError::Sql{db != nullptr ? sqlite3_extended_errcode(db) : code, msg != nullptr ? msg : sqlite3_errstr(code)};
}

StoreError misuse(std::string message) { return StoreError::Sql{SQLITE_MISUSE, std::move(message)}; }

// Prepared statements kept per connection, keyed by their text: preparing costs more than
// running most of our statements. A connection is used by one thread at a time, so its
// cache needs no lock of its own; the registry's lock only guards finding it.
constexpr std::size_t kCachedStatementsPerConnection = 128;

struct CachedStatement {
  sqlite3_stmt* stmt = nullptr;
  bool in_use = false;
};

struct StatementCache {
  std::unordered_map<std::string, CachedStatement> by_text;
};

std::mutex& registry_mutex() {
  static std::mutex m;
  return m;
}

std::unordered_map<sqlite3*, std::unique_ptr<StatementCache>>& registry() {
  // Never destroyed: a connection may close during static destruction.
  static auto* caches = new std::unordered_map<sqlite3*, std::unique_ptr<StatementCache>>();
  return *caches;
}

StatementCache& cache_of(sqlite3* db) {
  std::lock_guard lock(registry_mutex());
  auto& slot = registry()[db];
  if (!slot) slot = std::make_unique<StatementCache>();
  return *slot;
}

// Finalizes the connection's kept statements; runs before the handle is closed.
void drop_cache(sqlite3* db) {
  if (db == nullptr) return;
  std::unique_ptr<StatementCache> cache;
  {
    std::lock_guard lock(registry_mutex());
    auto it = registry().find(db);
    if (it == registry().end()) return;
    cache = std::move(it->second);
    registry().erase(it);
  }
  for (auto& [text, entry] : cache->by_text) sqlite3_finalize(entry.stmt);
}

// One statement for one call: a kept one is reset and unbound afterwards (so no read
// stays open), a one-off is finalized.
class Statement {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() {
    if (cached_ == nullptr) {
      sqlite3_finalize(stmt_);
      return;
    }
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    cached_->in_use = false;
  }
  sqlite3_stmt** out() { return &stmt_; }
  [[nodiscard]] sqlite3_stmt* get() const { return stmt_; }
  void borrow(CachedStatement& entry) {
    entry.in_use = true;
    cached_ = &entry;
    stmt_ = entry.stmt;
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  CachedStatement* cached_ = nullptr;
};

// Prepares exactly one statement. A text with a second statement is refused before
// anything runs.
Result<void, StoreError> compile(sqlite3* db, std::string_view sql, unsigned flags, sqlite3_stmt** out) {
  const char* tail = nullptr;
  int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), flags, out, &tail);
  if (rc != SQLITE_OK) return fail(sql_error(db, rc));
  if (*out == nullptr) return fail(misuse("the statement text holds no statement"));
  std::string_view rest(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail));
  if (!rest.empty()) {
    // Whatever follows may only be blanks or comments: preparing it must give nothing.
    sqlite3_stmt* extra = nullptr;
    const char* extra_tail = nullptr;
    rc = sqlite3_prepare_v2(db, rest.data(), static_cast<int>(rest.size()), &extra, &extra_tail);
    const bool more = rc != SQLITE_OK || extra != nullptr;
    sqlite3_finalize(extra);
    if (more) {
      sqlite3_finalize(*out);
      *out = nullptr;
      return fail(misuse("multiple statements provided"));
    }
  }
  return {};
}

// The kept statement for `sql`, prepared on first use; a one-off when that text is busy
// further up the stack or the cache is full.
Result<void, StoreError> acquire(sqlite3* db, std::string_view sql, Statement& stmt) {
  StatementCache& cache = cache_of(db);
  std::string key(sql);
  auto it = cache.by_text.find(key);
  if (it != cache.by_text.end() && !it->second.in_use) {
    stmt.borrow(it->second);
    return {};
  }
  if (it != cache.by_text.end() || cache.by_text.size() >= kCachedStatementsPerConnection) {
    return compile(db, sql, 0, stmt.out());
  }
  sqlite3_stmt* raw = nullptr;
  QV_TRY(compile(db, sql, SQLITE_PREPARE_PERSISTENT, &raw));
  auto entry = cache.by_text.emplace(std::move(key), CachedStatement{raw, false}).first;
  stmt.borrow(entry->second);
  return {};
}

// Finds or prepares the statement and binds its numbered parameters. A parameter count
// that doesn't match is refused before anything runs.
Result<void, StoreError> prepare(sqlite3* db, std::string_view sql, Params params, Statement& stmt) {
  QV_TRY(acquire(db, sql, stmt));
  int rc = SQLITE_OK;
  auto expected = sqlite3_bind_parameter_count(stmt.get());
  if (expected != static_cast<int>(params.size())) {
    return fail(misuse("wrong number of parameters: the statement takes " + std::to_string(expected) + ", " +
                       std::to_string(params.size()) + " given"));
  }
  int index = 1;
  for (const auto& p : params) {
    const auto& v = p.get();
    if (std::holds_alternative<std::nullptr_t>(v)) {
      rc = sqlite3_bind_null(stmt.get(), index);
    } else if (const auto* i = std::get_if<std::int64_t>(&v)) {
      rc = sqlite3_bind_int64(stmt.get(), index, *i);
    } else if (const auto* d = std::get_if<double>(&v)) {
      rc = sqlite3_bind_double(stmt.get(), index, *d);
    } else if (const auto* s = std::get_if<std::string_view>(&v)) {
      rc = sqlite3_bind_text64(stmt.get(), index, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
      const Blob* b = std::get<const Blob*>(v);
      rc = sqlite3_bind_blob64(stmt.get(), index, b->data(), b->size(), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) return fail(sql_error(db, rc));
    ++index;
  }
  return {};
}

Row read_row(sqlite3_stmt* stmt) {
  int n = sqlite3_column_count(stmt);
  std::vector<SqlValue> values;
  values.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    switch (sqlite3_column_type(stmt, i)) {
      case SQLITE_INTEGER:
        values.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(stmt, i)));
        break;
      case SQLITE_FLOAT:
        values.emplace_back(sqlite3_column_double(stmt, i));
        break;
      case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        auto len = static_cast<std::size_t>(sqlite3_column_bytes(stmt, i));
        values.emplace_back(std::string(p != nullptr ? p : "", len));
        break;
      }
      case SQLITE_BLOB: {
        const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, i));
        auto len = static_cast<std::size_t>(sqlite3_column_bytes(stmt, i));
        values.emplace_back(p != nullptr ? Blob(p, p + len) : Blob{});
        break;
      }
      default:
        values.emplace_back(SqlNull{});
    }
  }
  return Row(std::move(values));
}

template <class OnRow>
Result<void, StoreError> run(sqlite3* db, std::string_view sql, Params params, bool all_rows, OnRow&& on_row) {
  Statement stmt;
  QV_TRY(prepare(db, sql, params, stmt));
  for (;;) {
    int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_DONE) return {};
    if (rc != SQLITE_ROW) return fail(sql_error(db, rc));
    on_row(stmt.get());
    if (!all_rows) return {};
  }
}

const char* type_name(const SqlValue& v) {
  static constexpr const char* kNames[] = {"Null", "Integer", "Real", "Text", "Blob"};
  return kNames[v.index()];
}

StoreError wrong_type(std::size_t i, const SqlValue& v, const char* wanted) {
  return misuse("invalid column type " + std::string(type_name(v)) + " at index " + std::to_string(i) +
                ", expected " + wanted);
}

}  // namespace

// --- Row -------------------------------------------------------------------------------

Result<std::int64_t, StoreError> Row::int64(std::size_t i) const {
  const auto& v = values_.at(i);
  if (const auto* n = std::get_if<std::int64_t>(&v)) return *n;
  return fail(wrong_type(i, v, "Integer"));
}

Result<double, StoreError> Row::real(std::size_t i) const {
  const auto& v = values_.at(i);
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* n = std::get_if<std::int64_t>(&v)) return static_cast<double>(*n);
  return fail(wrong_type(i, v, "Real"));
}

StoreError conversion_error(std::size_t column, const std::string& reason) {
  return StoreError::Sql{0, "Conversion error from type Text at index: " + std::to_string(column) + ", " + reason};
}

Result<std::string, StoreError> Row::text(std::size_t i) const {
  const auto& v = values_.at(i);
  const auto* s = std::get_if<std::string>(&v);
  if (s == nullptr) return fail(wrong_type(i, v, "Text"));
  if (!is_valid_utf8(*s)) return fail(misuse("invalid UTF-8 in the text at index " + std::to_string(i)));
  return *s;
}

Result<std::optional<std::int64_t>, StoreError> Row::opt_int64(std::size_t i) const {
  if (is_null(i)) return std::optional<std::int64_t>();
  return int64(i).map([](std::int64_t n) { return std::optional<std::int64_t>(n); });
}

Result<std::optional<std::string>, StoreError> Row::opt_text(std::size_t i) const {
  if (is_null(i)) return std::optional<std::string>();
  return text(i).map([](std::string s) { return std::optional<std::string>(std::move(s)); });
}

// --- Connection ------------------------------------------------------------------------

Connection::Connection(Connection&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Connection& Connection::operator=(Connection&& other) noexcept {
  if (this != &other) {
    drop_cache(db_);
    sqlite3_close_v2(db_);
    db_ = std::exchange(other.db_, nullptr);
  }
  return *this;
}

Connection::~Connection() {
  drop_cache(db_);
  sqlite3_close_v2(db_);
}

Result<std::uint64_t, StoreError> Connection::execute(std::string_view sql, Params params) {
  QV_TRY(run(db_, sql, params, true, [](sqlite3_stmt*) {}));
  return static_cast<std::uint64_t>(sqlite3_changes64(db_));
}

Result<std::optional<Row>, StoreError> Connection::query_row(std::string_view sql, Params params) {
  std::optional<Row> row;
  QV_TRY(run(db_, sql, params, false, [&](sqlite3_stmt* s) { row.emplace(read_row(s)); }));
  return row;
}

Result<std::vector<Row>, StoreError> Connection::query_rows(std::string_view sql, Params params) {
  std::vector<Row> rows;
  QV_TRY(run(db_, sql, params, true, [&](sqlite3_stmt* s) { rows.push_back(read_row(s)); }));
  return rows;
}

Result<void, StoreError> Connection::execute_batch(std::string_view sql) {
  std::string text(sql);  // sqlite3_exec wants a terminated string
  char* err = nullptr;
  int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err);
  if (rc == SQLITE_OK) return {};
  std::string message = err != nullptr ? err : sqlite3_errstr(rc);
  sqlite3_free(err);
  return fail(StoreError::Sql{sqlite3_extended_errcode(db_), std::move(message)});
}

bool Connection::in_transaction() const { return db_ != nullptr && sqlite3_get_autocommit(db_) == 0; }

Result<void, StoreError> Connection::set_busy_timeout(std::chrono::milliseconds timeout) {
  int rc = sqlite3_busy_timeout(db_, static_cast<int>(timeout.count()));
  if (rc != SQLITE_OK) return fail(sql_error(db_, rc));
  return {};
}

Result<Connection, StoreError> open_connection(const std::filesystem::path& path, bool check) {
  const auto& native = path.native();
  if (native.find('\0') != std::string::npos) {
    return fail(StoreError::Open{"file name contains a NUL byte"});
  }
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(native.c_str(), &raw,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  Connection conn(raw);  // closes the handle even when the open failed
  if (rc != SQLITE_OK) {
    std::string message = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    return fail(StoreError::Open{std::move(message)});
  }
  QV_TRY(conn.set_busy_timeout(kBusyTimeout));
  // journal_mode answers with a row, so it goes through query_row.
  QV_TRY(conn.query_row("PRAGMA journal_mode = WAL"));
  QV_TRY(conn.execute_batch("PRAGMA synchronous = NORMAL"));
  QV_TRY(conn.execute_batch("PRAGMA foreign_keys = ON"));
  if (check) {
    auto answer = QV_TRY(quick_check(conn));
    if (answer != "ok") return fail(StoreError::Damaged{"database file", std::move(answer)});
  }
  return conn;
}

Result<std::string, StoreError> quick_check(Connection& conn) {
  auto row = QV_TRY(conn.query_row("PRAGMA quick_check"));
  if (!row || row->is_null(0)) return std::string();
  const auto& v = row->at(0);
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  return fail(misuse("quick_check answered with a value that is not text"));
}

}  // namespace qv::store
