#pragma once
// The .quorpack data pack: one ZIP with the pack tables as JSON, "tips.csv", the media
// files and "manifest.json". Every call blocks on files and the database; run them on the
// blocking pool. Two exports to the same destination must not run at once (they share
// the working file).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/core/designs/pack_manifest.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"
#include "qv/store/archive/pack_data.hpp"
#include "qv/store/archive/zip_archive.hpp"
#include "qv/store/db.hpp"

namespace qv::store {

inline constexpr std::uint32_t pack_format_version = 1;
inline constexpr std::uint64_t kPackMaxEntries = 20000;
inline constexpr std::uint64_t kPackMaxTotalBytes = 4'294'967'296;  // 4 GiB unpacked
inline constexpr std::uint64_t kPackMaxEntryBytes = 67'108'864;     // 64 MiB

// What an import did: the "before-import" backup, rows per table the pack held, and the
// media files put in place.
struct PackImportSummary {
  std::string backup_path;
  json::Object counts;
  std::uint64_t media_files = 0;
};

// Writes `destination` by way of "<destination>.quorpack.partial" and one final rename;
// a failed export leaves the destination untouched. Media whose file can't be read are
// left out silently.
[[nodiscard]] Result<designs::pack::Manifest, StoreError> export_pack(Db& db, const std::filesystem::path& destination,
                                                                     std::string_view app_version);

// Checks the pack (entries, manifest, size, tables) before anything is written, then
// applies it. Pack refusals come back as StoreError::Pack with the user's text.
[[nodiscard]] Result<PackImportSummary, StoreError> import_pack(Db& db, const std::filesystem::path& path);

// SHA-256 over the pack's content in a fixed order, as 64 lower-case hex digits.
[[nodiscard]] Result<std::string, StoreError> data_content_hash(Db& db);

// An entry's bytes (at most 64 MiB, declared and actual), or nullopt when absent.
[[nodiscard]] Result<std::optional<std::string>, StoreError> read_pack_entry(const zip::Reader& pack,
                                                                             std::string_view name);

// Keeps, in order, the settings rows this computer takes over; `settings` is changed in place.
// Reads this computer's "engine" setting.
[[nodiscard]] Result<void, StoreError> filter_imported_settings(Db& db, std::vector<PackTable>& tables);

// The last stage of an import: stage and check the media, back up the database, write
// the tables, put the media in place. `staging` is an empty folder the caller removes.
[[nodiscard]] Result<PackImportSummary, StoreError> apply_pack_import(Db& db, const zip::Reader& pack,
                                                                      const std::filesystem::path& staging,
                                                                      const std::vector<PackTable>& tables);

}  // namespace qv::store
