#pragma once
// Listing backups, staging a restore, and carrying it out at the next start before the
// database is opened. Blocking; any thread. They take no lock: staging runs beside the
// live database, and the swap runs before anything else opens it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/backup_info.hpp"

namespace qv::store {

inline constexpr std::string_view kRestoreMarker = "restore-on-start";
inline constexpr std::string_view kRestoringFile = "quorvel.db.restoring";

// "daily", "manual", "restore", "update", "import", "migration" or "other".
[[nodiscard]] std::string_view backup_reason_label(std::string_view reason);

// Newest first (by time, then id in descending byte order); empty without a backups folder.
[[nodiscard]] Result<std::vector<BackupInfo>, StoreError> list_backups(const std::filesystem::path& data_folder);

// Writes the marker naming a listed backup; NotFound("backup") for any other id.
[[nodiscard]] Result<void, StoreError> stage_restore(const std::filesystem::path& data_folder, std::string_view id);

// Swaps a staged backup in place of quorvel.db (backing the old one up as "replaced");
// the restored id, or none when nothing usable was staged.
[[nodiscard]] Result<std::optional<std::string>, StoreError> restore_on_start(const std::filesystem::path& data_folder);

}  // namespace qv::store
