#pragma once
// The typed read of one settings row: the stored text decoded into the key's record.
// Blocking: call it on the blocking pool. No lock of the engine is taken; a read that
// overlaps a write sees the row before or after it.
#include <optional>
#include <string_view>
#include <utility>

#include "qv/errors/store_error.hpp"
#include "qv/json/read.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"
#include "qv/store/settings_rows.hpp"

namespace qv::engine {

// The record under `key`, none when the key has no row, StoreError::Sql when the row
// can't be fetched (a value not stored as text included) and StoreError::Json when its
// text is not exactly one document of T's form. The row is never touched.
template <class T>
[[nodiscard]] Result<std::optional<T>, StoreError> load_setting(store::Db& db, std::string_view key) {
  auto text = QV_TRY(store::read_setting(db, key));
  if (!text) return std::optional<T>();
  // Decoded after the reader is released, so a slow decode holds no connection.
  auto record = json::read_text<T>(*text);
  if (!record) return fail(StoreError(record.error()));
  return std::optional<T>(std::move(*record));
}

}  // namespace qv::engine
