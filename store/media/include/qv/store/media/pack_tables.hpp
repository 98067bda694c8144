#pragma once
// The last step of a pack import: the pack's rows written into the database in one write
// transaction, keeping only columns the tables have, leaving out rows that break the
// program's rules, re-deriving design rows from their documents and making media rows
// say what was measured on disk. Blocking; any thread (a blocking task of the import).
#include <map>
#include <string>
#include <vector>

#include "qv/errors/store_error.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"
#include "qv/store/media/media_item.hpp"

namespace qv::store {

struct PackTable {
  std::string name;
  std::vector<json::Object> rows;  // column name → value
};

// Every table of `tables` gets a member of `counts` holding how many rows the pack held
// for it. Any failing statement rolls the whole import back.
[[nodiscard]] Result<void, StoreError> import_pack_tables(Db& db, const std::vector<PackTable>& tables,
                                                          const std::map<std::string, MediaFacts>& media_files,
                                                          json::Object& counts);

}  // namespace qv::store
