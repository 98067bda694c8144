#pragma once
// Database backups in "backups" of the data folder: "<ms>-<reason>.db" written by
// VACUUM INTO, beside "<ms>-<reason>.json" holding the program's version. Blocking;
// the caller holds the connection it passes exclusively.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/connection.hpp"

namespace qv::store {

inline constexpr std::string_view kBackupsFolder = "backups";

// Writes a consistent copy of the connection's database and prunes old backups (7 daily,
// 10 others). Every failure but the prune's is StoreError::BackupBeforeUpdate.
[[nodiscard]] Result<std::filesystem::path, StoreError> backup_database(Connection& conn,
                                                                       const std::filesystem::path& data_folder,
                                                                       std::string_view reason);
// The same with the backup's time given, in Unix milliseconds.
[[nodiscard]] Result<std::filesystem::path, StoreError> backup_database_at(Connection& conn,
                                                                          const std::filesystem::path& data_folder,
                                                                          std::string_view reason,
                                                                          std::int64_t unix_ms);

// Keeps the 7 newest daily backups and the 10 newest others; removes the rest.
[[nodiscard]] Result<void, StoreError> prune_backups(const std::filesystem::path& backups_folder);

// The reason as it goes into a file name: ASCII letters, digits and "-" only, at most 40.
[[nodiscard]] std::string clean_backup_reason(std::string_view reason);

}  // namespace qv::store
