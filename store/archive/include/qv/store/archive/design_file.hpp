#pragma once
// The .quordesign design file: one ZIP with "manifest.json", one or two designs and the
// media they show. The reader refuses anything but those entries and stores what passes.
// Blocking file and database work; run on the blocking pool.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "qv/core/designs/design.hpp"
#include "qv/core/designs/design_file_manifest.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/archive/design_file_error.hpp"
#include "qv/store/db.hpp"

namespace qv::store {

inline constexpr std::uint64_t kDesignFileMaxBytes = 104'857'600;        // the uploaded file
inline constexpr std::uint64_t kDesignFileMaxEntries = 300;
inline constexpr std::uint64_t kDesignFileMaxTotalBytes = 419'430'400;   // declared, all entries
inline constexpr std::uint64_t kDesignFileMaxDocumentBytes = 2'097'152;  // manifest and each design
inline constexpr std::uint64_t kDesignFileMaxMediaBytes = 52'428'800;
inline constexpr std::size_t kDesignFileMaxDesigns = 10;

// A refusal of the file, or a file or database failure.
using DesignImportError = std::variant<DesignFileError, StoreError>;

struct ImportOutcome {
  std::vector<designs::Design> designs;  // in entry-name order
  std::vector<std::string> updated;      // ids of designs that replaced stored ones
  std::vector<std::string> notes;
  std::uint64_t media_files = 0;  // media newly stored
};

// Writes `design` (and a theme's own `alert_design`) with the media they show, by way of
// "<destination>.quordesign.partial" and one final rename. Stores nothing.
[[nodiscard]] Result<designs::design_file::Manifest, StoreError> write_design_file(
    Db& db, const designs::Design& design, const std::optional<designs::Design>& alert_design,
    const std::filesystem::path& destination, std::string_view app_version);

// Tests the file strictly, then stores its media and designs. `existing` are stored
// designs this file may replace (empty for a user's upload).
[[nodiscard]] Result<ImportOutcome, DesignImportError> read_design_file(Db& db, const std::filesystem::path& path,
                                                                        const std::vector<designs::Design>& existing);

}  // namespace qv::store
