#pragma once
// Where the cloud backup keeps its upload progress, and its read with the ".bak" copy
// as the fallback. Blocking: run on the blocking pool. Never fails: every problem ends
// in none after the reader has logged it.
#include <filesystem>
#include <optional>

#include "qv/engine/settings/json_file_reader.hpp"

namespace qv::engine {

// <data folder>/cloud-backup/state.json
[[nodiscard]] std::filesystem::path cloud_backup_state_path(const std::filesystem::path& data_folder);

// The record from the file, else from its ".bak" copy unless a removal of the file is
// queued (that removal takes the copy too). T is the cloud backup's state record.
template <class T>
[[nodiscard]] std::optional<T> load_cloud_backup_state(std::filesystem::path path) {
  return load_json_file<T>(path);
}

}  // namespace qv::engine
