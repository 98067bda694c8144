#include "qv/engine/features/cloud_backup_state_file.hpp"

namespace qv::engine {

std::filesystem::path cloud_backup_state_path(const std::filesystem::path& data_folder) {
  return data_folder / "cloud-backup" / "state.json";
}

}  // namespace qv::engine
