#pragma once
// Storing an import from another streaming tool, in two phases: a preview on a reader
// connection that writes nothing, and an apply that takes a backup and then runs the same
// work as one write transaction. Blocking; any thread (normally the blocking pool).
#include <string>
#include <vector>

#include "qv/core/diagnostics/import_preview.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/connection.hpp"
#include "qv/store/db.hpp"
#include "qv/store/imports/import_section.hpp"
#include "qv/store/imports/tool_import.hpp"

namespace qv::store {

struct ImportResult {
  std::string backup;  // the backup's id: its file name without ".db"
  // The routes leave out `conflicts` and `conflict_items` here.
  std::vector<ImportSection> sections;
  std::vector<NotImported> not_imported;
  ImportSource source = ImportSource::StreamElements;
  bool replace = false;
};

// Sections (without replaced/kept), not_imported and source; the caller adds the preview
// id, its expiry and the account.
[[nodiscard]] Result<diagnostics::ImportPreview, StoreError> preview_tool_import(Db& db, const ToolImport& import);

// Backs up the database ("before-<source>-import"), then imports everything or nothing.
[[nodiscard]] Result<ImportResult, StoreError> apply_tool_import(Db& db, const ToolImport& import, bool replace);

// One section per entry of `kinds`. With `write` false nothing is changed, and the counts
// and texts are those the apply would give on the same data.
[[nodiscard]] Result<std::vector<ImportSection>, StoreError> import_tool_export(Connection& conn,
                                                                                const ToolImport& import, bool replace,
                                                                                bool write);

// The kind handlers; each fills its section.
[[nodiscard]] Result<void, StoreError> import_tips(Connection& conn, const ToolImport& import, bool replace, bool write,
                                                   ImportSection& section);
[[nodiscard]] Result<void, StoreError> import_points(Connection& conn, const ToolImport& import, bool replace,
                                                     bool write, ImportSection& section);
[[nodiscard]] Result<void, StoreError> import_commands(Connection& conn, const ToolImport& import, bool replace,
                                                       bool write, ImportSection& section);
[[nodiscard]] Result<void, StoreError> import_timers(Connection& conn, const ToolImport& import, bool replace,
                                                     bool write, ImportSection& section);
[[nodiscard]] Result<void, StoreError> import_points_settings(Connection& conn, const ToolImport& import, bool replace,
                                                              bool write, ImportSection& section);

// Replaces a viewer's balance with the imported one, held to 0 … MAX_POINTS.
[[nodiscard]] Result<void, StoreError> set_imported_points(Connection& conn, std::int64_t viewer_id,
                                                           std::int64_t points);

}  // namespace qv::store
