// Events stored through the store's own write path against raw SQLite inserts of the
// same rows, each one transaction on a WAL database, so the ratio shows the store's cost.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "qv/core/events/event.hpp"
#include "qv/store/db.hpp"
#include "qv/store/events/event_log.hpp"

namespace {

// A fresh folder under the temporary folder, removed afterwards.
struct BenchDir {
  explicit BenchDir(const std::string& prefix)
      : path_(std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(path_);
  }
  ~BenchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

qv::Event chat_event(std::int64_t n) {
  qv::kinds::ChatMessage m;
  m.actor.id = "user" + std::to_string(n % 500);
  m.actor.display_name = "Viewer " + std::to_string(n % 500);
  m.actor.roles = 8;
  m.content.text = "hello there, this is chat message number " + std::to_string(n);
  qv::Event e;
  e.id = "ev" + std::to_string(n);
  e.source_id = "src" + std::to_string(n);
  e.occurred_at = 1'700'000'000'000 + n;
  e.received_at = e.occurred_at;
  e.kind = std::move(m);
  return e;
}

void StoreInsertEvent(benchmark::State& state) {
  BenchDir dir("bench-store-events");
  auto db = qv::store::Db::open_and_migrate(dir.path()).value();
  std::int64_t n = 0;
  for (auto _ : state) {
    auto seq = qv::store::insert_event(*db, chat_event(n++));
    if (!seq || !*seq) state.SkipWithError("insert failed");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StoreInsertEvent)->Unit(benchmark::kMicrosecond);

// The same row values, through one statement prepared once, BEGIN/COMMIT around each row.
void RawSqliteInsert(benchmark::State& state) {
  BenchDir dir("bench-raw-events");
  // The same schema and pragmas as the store's own file.
  { auto db = qv::store::Db::open_and_migrate(dir.path()).value(); }
  sqlite3* raw = nullptr;
  sqlite3_open((dir.path() / "quorvel.db").c_str(), &raw);
  sqlite3_exec(raw, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;", nullptr, nullptr,
               nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(raw,
                     "INSERT OR IGNORE INTO events(id, platform, source_id, kind, origin, occurred_at, received_at, "
                     "actor_id, actor_name, data) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
                     -1, &insert, nullptr);
  std::int64_t n = 0;
  for (auto _ : state) {
    // Encoding is part of both paths.
    const qv::Event e = chat_event(n++);
    const std::string data = qv::write_event_kind(e.kind);
    const auto& actor = std::get<qv::kinds::ChatMessage>(e.kind).actor;
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_bind_text(insert, 1, e.id.data(), static_cast<int>(e.id.size()), SQLITE_STATIC);
    sqlite3_bind_text(insert, 2, "twitch", -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 3, e.source_id->data(), static_cast<int>(e.source_id->size()), SQLITE_STATIC);
    sqlite3_bind_text(insert, 4, "chat_message", -1, SQLITE_STATIC);
    sqlite3_bind_text(insert, 5, "live", -1, SQLITE_STATIC);
    sqlite3_bind_int64(insert, 6, e.occurred_at);
    sqlite3_bind_int64(insert, 7, e.received_at);
    sqlite3_bind_text(insert, 8, actor.id->data(), static_cast<int>(actor.id->size()), SQLITE_STATIC);
    sqlite3_bind_text(insert, 9, actor.display_name.data(), static_cast<int>(actor.display_name.size()), SQLITE_STATIC);
    sqlite3_bind_text(insert, 10, data.data(), static_cast<int>(data.size()), SQLITE_STATIC);
    if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError("insert failed");
    benchmark::DoNotOptimize(sqlite3_last_insert_rowid(raw));
    sqlite3_reset(insert);
    sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
  }
  sqlite3_finalize(insert);
  sqlite3_close(raw);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RawSqliteInsert)->Unit(benchmark::kMicrosecond);

}  // namespace
