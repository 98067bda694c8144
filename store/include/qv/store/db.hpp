#pragma once
// The database handle: quorvel.db in the data folder, one writer and three readers, each
// behind its own lock. Built once by open_and_migrate and shared for the life of the
// process. Every call blocks (locks, SQLite's busy timeout, the disk), so the engine runs
// them on the blocking pool; any thread may call them.
#include <array>
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string_view>
#include <type_traits>
#include <utility>

#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/connection.hpp"

namespace qv::store {

inline constexpr std::string_view kDatabaseFileName = "quorvel.db";
inline constexpr std::size_t kReaderCount = 3;

class Db {
 public:
  // Creates the folder, opens and checks the writer, backs up an older schema, runs the
  // missing migrations, then opens the readers.
  [[nodiscard]] static Result<std::shared_ptr<Db>, StoreError> open_and_migrate(const std::filesystem::path& folder);

  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

  // Runs `body(Connection&)` (returning Result<T, StoreError>) as one transaction on the
  // writer: lock, BEGIN DEFERRED, body, COMMIT; whatever happened, a transaction still
  // open is rolled back before the lock is released. The first error is returned. A body
  // that fails with NotFound changed nothing: it is committed and NotFound returned.
  template <class Body>
  auto write_transaction(Body&& body) -> std::invoke_result_t<Body&, Connection&>;

  // Runs `read(Connection&)` on the next reader in turn, holding that reader's lock.
  template <class Read>
  auto read_connection(Read&& read) -> std::invoke_result_t<Read&, Connection&>;

  // Folds the write-ahead log back into the file (1 s busy limit); a checkpoint that
  // could not finish only warns.
  [[nodiscard]] Result<void, StoreError> checkpoint_wal();

  // A backup of the live database under the writer's lock; the new backup file's path.
  [[nodiscard]] Result<std::filesystem::path, StoreError> backup(std::string_view reason);

 private:
  struct Guarded {
    explicit Guarded(Connection c) : conn(std::move(c)) {}
    std::mutex mutex;
    Connection conn;
  };

  Db(std::filesystem::path folder, Connection writer, std::array<std::unique_ptr<Guarded>, kReaderCount> readers);

  static Result<void, StoreError> begin(Connection& conn);
  static Result<void, StoreError> commit(Connection& conn);
  // ROLLBACK when the connection is still inside a transaction; its own error is dropped.
  static void rollback_if_open(Connection& conn);

  std::filesystem::path folder_;
  Guarded writer_;
  std::array<std::unique_ptr<Guarded>, kReaderCount> readers_;
  std::atomic<std::size_t> next_reader_{0};
};

// --- templates -------------------------------------------------------------------------

template <class Body>
auto Db::write_transaction(Body&& body) -> std::invoke_result_t<Body&, Connection&> {
  using R = std::invoke_result_t<Body&, Connection&>;
  std::lock_guard lock(writer_.mutex);
  Connection& conn = writer_.conn;
  // Also runs when the body throws, so the next caller finds no open transaction.
  struct Rollback {
    Connection& conn;
    ~Rollback() { rollback_if_open(conn); }
  } rollback{conn};
  if (auto b = begin(conn); !b) return R(fail(std::move(b).error()));
  R result = body(conn);
  bool found_nothing = !result && std::holds_alternative<StoreError::NotFound>(result.error().kind);
  if (result || found_nothing) {
    if (auto c = commit(conn); !c) return R(fail(std::move(c).error()));
  }
  return result;
}

template <class Read>
auto Db::read_connection(Read&& read) -> std::invoke_result_t<Read&, Connection&> {
  auto n = next_reader_.fetch_add(1, std::memory_order_relaxed);
  auto& reader = *readers_[n % kReaderCount];
  std::lock_guard lock(reader.mutex);
  return read(reader.conn);
}

}  // namespace qv::store
