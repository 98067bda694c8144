#include "qv/store/db.hpp"

#include <sqlite3.h>

#include <string>
#include <system_error>

#include "qv/log.hpp"
#include "qv/store/backup.hpp"
#include "qv/store/schema.hpp"

namespace qv::store {
namespace {

constexpr std::string_view kLogTarget = "quorvel_store::db";

Result<std::int64_t, StoreError> read_user_version(Connection& conn) {
  auto row = QV_TRY(conn.query_row("PRAGMA user_version"));
  if (!row) return std::int64_t{0};
  return row->int64(0);
}

// One script in its own transaction, with the version bump inside it, so the stored
// version always names the last script applied whole.
Result<void, StoreError> apply_migration(Connection& conn, std::int64_t version) {
  QV_TRY(conn.execute_batch("BEGIN DEFERRED"));
  auto applied = conn.execute_batch(migration_scripts()[static_cast<std::size_t>(version - 1)]);
  if (applied) applied = conn.execute_batch("PRAGMA user_version = " + std::to_string(version));
  if (applied) applied = conn.execute_batch("COMMIT");
  if (conn.in_transaction()) (void)conn.execute_batch("ROLLBACK");
  QV_TRY(std::move(applied));
  log::info(kLogTarget, "database migrated", {{"version", version}});
  return {};
}

}  // namespace

Db::Db(std::filesystem::path folder, Connection writer, std::array<std::unique_ptr<Guarded>, kReaderCount> readers)
    : folder_(std::move(folder)), writer_(std::move(writer)), readers_(std::move(readers)) {}

Result<std::shared_ptr<Db>, StoreError> Db::open_and_migrate(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return fail(StoreError::File{ec.message()});

  auto path = folder / kDatabaseFileName;
  bool existed = std::filesystem::exists(path, ec);

  auto writer = QV_TRY(open_connection(path, true));
  auto version = QV_TRY(read_user_version(writer));
  if (version > kSchemaVersion) return fail(StoreError::TooNew{version, kSchemaVersion});
  if (existed && version > 0 && version < kSchemaVersion) {
    QV_TRY(backup_database(writer, folder, "before-v" + std::to_string(kSchemaVersion)));
  }
  for (auto n = version + 1; n <= kSchemaVersion; ++n) QV_TRY(apply_migration(writer, n));

  std::array<std::unique_ptr<Guarded>, kReaderCount> readers;
  for (auto& r : readers) {
    auto reader = QV_TRY(open_connection(path, false));
    r = std::make_unique<Guarded>(std::move(reader));
  }
  return std::shared_ptr<Db>(new Db(folder, std::move(writer), std::move(readers)));
}

// As kept statements: one of each runs around every write.
Result<void, StoreError> Db::begin(Connection& conn) {
  QV_TRY(conn.execute("BEGIN DEFERRED"));
  return {};
}

Result<void, StoreError> Db::commit(Connection& conn) {
  QV_TRY(conn.execute("COMMIT"));
  return {};
}

void Db::rollback_if_open(Connection& conn) {
  if (conn.in_transaction()) (void)conn.execute_batch("ROLLBACK");
}

Result<void, StoreError> Db::checkpoint_wal() {
  std::lock_guard lock(writer_.mutex);
  auto& conn = writer_.conn;
  (void)conn.set_busy_timeout(std::chrono::seconds(1));
  auto row = conn.query_row("PRAGMA wal_checkpoint(TRUNCATE)");
  (void)conn.set_busy_timeout(kBusyTimeout);
  if (!row) return fail(std::move(row).error());
  if (!*row) return {};
  auto busy = QV_TRY((*row)->int64(0));
  if (busy != 0) {
    auto log_frames = QV_TRY((*row)->int64(1));
    auto checkpointed = QV_TRY((*row)->int64(2));
    log::warn(kLogTarget, "SQLite WAL checkpoint finished busy",
              {{"busy", busy}, {"log_frames", log_frames}, {"checkpointed", checkpointed}});
  }
  return {};
}

Result<std::filesystem::path, StoreError> Db::backup(std::string_view reason) {
  std::lock_guard lock(writer_.mutex);
  return backup_database(writer_.conn, folder_, reason);
}

}  // namespace qv::store
