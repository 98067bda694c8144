#pragma once
// The cloud-backup feature's state file, <data>/cloud-backup/state.json: rewritten whole
// after every change, read at start with a ".bak" fallback. Blocking; any thread.
#include <filesystem>
#include <system_error>

#include "qv/core/cloud/backup_state.hpp"
#include "qv/result.hpp"

namespace qv::store {

[[nodiscard]] std::filesystem::path cloud_backup_state_path(const std::filesystem::path& data_dir);

// Never fails: the file, else its ".bak" copy (unless a removal of the file is queued),
// else the default record. Each reason a file is passed over is logged.
[[nodiscard]] cloud::backup::Saved load_cloud_backup_state(const std::filesystem::path& data_dir);

// Durable write of the pretty text; the previous content becomes the ".bak" copy.
[[nodiscard]] Result<void, std::error_code> save_cloud_backup_state(const std::filesystem::path& data_dir,
                                                                    const cloud::backup::Saved& state);

}  // namespace qv::store
