#pragma once
// What a pack import or a backup restore brought in. Written into answers only.
#include <cstdint>
#include <string>

#include "qv/json/read.hpp"

namespace qv::golive {

struct ImportResult {
  json::Object imported;  // items per kind of data, as the restore step counted them
  std::uint64_t media_files = 0;
  std::string backup;  // restoring it undoes the import
  bool operator==(const ImportResult&) const = default;
};
QV_JSON_RECORD(ImportResult,
               field("imported", &Self::imported),
               field("media_files", &Self::media_files),
               field("backup", &Self::backup))

[[nodiscard]] json::Value serialize_import_result(const ImportResult& r);

}  // namespace qv::golive
