#include "qv/engine/methods/schedule.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "qv/json/read.hpp"
#include "qv/store/settings_rows.hpp"

// The stored form of a planned stream; its answer form is built elsewhere as a tree.
namespace qv::diagnostics {
QV_JSON_RECORD(ScheduledStream, field("id", &Self::id), field("info", &Self::info),
               field("platforms", &Self::platforms), field("start_ms", &Self::start_ms),
               field("remind_minutes", &Self::remind_minutes), field("reminded", &Self::reminded, defaulted),
               field("broadcasts", &Self::broadcasts, defaulted))
}  // namespace qv::diagnostics

namespace qv::engine {
namespace {

constexpr std::string_view kScheduleKey = "schedule";

Result<std::vector<ScheduledStream>, StoreError> read_schedule(store::Db& db) {
  auto text = QV_TRY(store::read_setting(db, kScheduleKey));
  if (!text) return std::vector<ScheduledStream>();
  auto streams = json::read_text<std::vector<ScheduledStream>>(*text);
  if (!streams) return fail(StoreError(streams.error()));
  std::stable_sort(streams->begin(), streams->end(),
                   [](const ScheduledStream& a, const ScheduledStream& b) { return a.start_ms < b.start_ms; });
  return std::move(*streams);
}

}  // namespace

boost::asio::awaitable<Result<std::vector<ScheduledStream>, EngineError>> schedule(Engine engine) {
  auto read = [](store::Db& db) { return read_schedule(db); };
  auto streams = co_await engine.with_db(std::move(read));
  co_return streams;
}

boost::asio::awaitable<Result<void, EngineError>> save_schedule(Engine engine, std::vector<ScheduledStream> streams) {
  auto write = [streams = std::move(streams)](store::Db& db) {
    return store::write_setting(db, kScheduleKey, streams);
  };
  auto written = co_await engine.with_db(std::move(write));
  co_return written;
}

}  // namespace qv::engine
