#pragma once
// Saving one settings record by key from a coroutine on the runtime: the record is
// encoded and upserted in one transaction on the blocking pool.
#include <memory>
#include <string>
#include <utility>

#include <boost/asio/awaitable.hpp>

#include "qv/engine/settings/run_blocking.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"
#include "qv/store/settings_rows.hpp"

namespace qv::engine {

// The record is taken by value: the caller keeps its own and may release its lock before
// the job runs. The whole record is written each time; nothing is written back.
template <class T>
[[nodiscard]] boost::asio::awaitable<Result<void, EngineError>> save_setting(std::shared_ptr<store::Db> db,
                                                                              std::string key, T record) {
  // A plain function, not a coroutine: the job is built here and owned by the pool.
  auto job = [db = std::move(db), key = std::move(key), record = std::move(record)]() -> Result<void, StoreError> {
    return store::write_setting(*db, key, record);
  };
  return run_blocking(std::move(job));
}

}  // namespace qv::engine
