#pragma once
// What the Community Store installed, and the snapshots that take an action back (the 20
// newest by insertion are kept). Writes are one write transaction each, so an install is
// never stored without the snapshot written with it; reads run on a reader. Blocking;
// any thread (normally the blocking pool).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qv/core/community/store_install_record.hpp"
#include "qv/core/community/store_undo.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/accounts/store_undo_entry.hpp"
#include "qv/store/db.hpp"

namespace qv::store {

inline constexpr std::int64_t kStoreUndoKept = 20;

using community::StoreInstallRecord;
using community::StoreUndoSummary;

[[nodiscard]] Result<std::optional<StoreInstallRecord>, StoreError> store_install(Db& db, std::string_view item_id);
// Most recently updated first, then by item id.
[[nodiscard]] Result<std::vector<StoreInstallRecord>, StoreError> store_installs(Db& db);
// The newest snapshot by insertion.
[[nodiscard]] Result<std::optional<StoreUndoSummary>, StoreError> latest_store_undo(Db& db);

// The install as stored after the write (its first installed_at kept).
[[nodiscard]] Result<StoreInstallRecord, StoreError> save_store_install(Db& db, const StoreInstallRecord& record);
[[nodiscard]] Result<std::pair<StoreInstallRecord, StoreUndoSummary>, StoreError> save_store_install_with_undo(
    Db& db, const StoreInstallRecord& record, const StoreUndoEntry& entry);
// NotFound("installed store item") when the item is not installed.
[[nodiscard]] Result<void, StoreError> remove_store_install(Db& db, std::string_view item_id);
// The same; nothing, not even the snapshot, is written when the item is not installed.
[[nodiscard]] Result<StoreUndoSummary, StoreError> remove_store_install_with_undo(Db& db, std::string_view item_id,
                                                                                  const StoreUndoEntry& entry);
// The snapshot of a token, or the newest; NotFound("undo action") when there is none,
// Conflict("corrupt undo snapshot: …") when its document does not parse.
[[nodiscard]] Result<StoreUndoEntry, StoreError> store_undo_entry(Db& db, const std::optional<std::string>& token);
// A token without a row is no error.
[[nodiscard]] Result<void, StoreError> delete_store_undo(Db& db, std::string_view token);

// Steps inside a write transaction the caller holds.
[[nodiscard]] Result<void, StoreError> upsert_store_install(Connection& conn, const StoreInstallRecord& record);
[[nodiscard]] Result<void, StoreError> write_store_undo(Connection& conn, const StoreUndoEntry& entry);
[[nodiscard]] Result<StoreUndoEntry, StoreError> read_store_undo(Connection& conn,
                                                                 const std::optional<std::string>& token);

}  // namespace qv::store
