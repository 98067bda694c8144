#pragma once
// One entry of the backup list as the API sends it. Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/json/read.hpp"

namespace qv::store {

struct BackupInfo {
  std::string id;  // the file name without ".db"
  std::uint64_t bytes = 0;
  std::int64_t created_at = 0;  // the id's time part; 0 when it is not a number
  std::string reason;           // the label from backup_reason_label
  std::optional<std::string> version;
  bool operator==(const BackupInfo&) const = default;
};
QV_JSON_RECORD(BackupInfo,
               field("id", &Self::id),
               field("bytes", &Self::bytes),
               field("created_at", &Self::created_at),
               field("reason", &Self::reason),
               field("version", &Self::version))

}  // namespace qv::store
