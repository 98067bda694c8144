#include "qv/store/archive/pack.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <map>
#include <set>

#include "qv/hex.hpp"
#include "qv/json/parse.hpp"
#include "qv/json/write.hpp"
#include "qv/sha256.hpp"
#include "qv/store/archive/pack_error.hpp"
#include "qv/store/durable_file.hpp"
#include "qv/store/media/media_library.hpp"
#include "qv/time/wall.hpp"
#include "qv/ulid.hpp"

namespace qv::store {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kManifestEntry = "manifest.json";
constexpr std::string_view kMediaPrefix = "media/";

StoreError pack_error(PackError::Kind kind) { return PackError{std::move(kind)}.to_store_error(); }

StoreError io_error(std::string message) { return StoreError::Io{std::move(message)}; }
StoreError io_error(const std::error_code& ec) { return StoreError::Io{ec.message()}; }
StoreError errno_error() { return StoreError::Io{std::strerror(errno)}; }

StoreError entry_too_big(std::string_view name) {
  return pack_error(PackError::TooLarge{"\"" + std::string(name) + "\" in the pack is over the " +
                                        std::to_string(kPackMaxEntryBytes / 1'048'576) + " MB limit for one file."});
}

// A media id is also a file name: 1 to 64 ASCII letters or digits, nothing else.
bool valid_media_id(std::string_view id) {
  if (id.empty() || id.size() > 64) return false;
  return std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

// Creates (or truncates) the file with 0666 before the umask. Files unpacked from a pack
// never follow a link.
Result<int, StoreError> create_file(const fs::path& path, bool from_archive) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (from_archive ? O_NOFOLLOW : 0), 0666);
  if (fd < 0) return fail(errno_error());
  return fd;
}

Result<void, StoreError> fsync_file(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(errno_error());
  const int rc = ::fsync(fd);
  const int saved = errno;
  ::close(fd);
  if (rc != 0) return fail(StoreError::Io{std::strerror(saved)});
  return {};
}

std::optional<std::string> read_media(const fs::path& data_dir, const std::string& id) {
  // Ids come from the database; one that could leave the media folder is never read.
  if (!valid_media_id(id)) return std::nullopt;
  auto bytes = read_file_retrying(data_dir / "media" / id);
  if (!bytes) return std::nullopt;
  return std::move(*bytes);
}

json::Value rows_value(const std::vector<json::Object>& rows) {
  json::Array array;
  array.reserve(rows.size());
  for (const json::Object& row : rows) array.emplace_back(row);
  return json::Value(std::move(array));
}

std::string pretty_rows(const std::vector<json::Object>& rows) {
  if (rows.empty()) return "[]";
  return json::write_pretty(rows_value(rows));
}

void hash_record(Sha256& hash, std::string_view name, std::string_view data) {
  auto length = [&](std::uint64_t n) {
    std::uint8_t le[8];
    for (int i = 0; i < 8; ++i) le[i] = static_cast<std::uint8_t>(n >> (8 * i));
    hash.update(ByteView(le, 8));
  };
  length(name.size());
  hash.update(name);
  length(data.size());
  hash.update(data);
}

}  // namespace

Result<designs::pack::Manifest, StoreError> export_pack(Db& db, const fs::path& destination, std::string_view app_version) {
  fs::path working = destination;
  working.replace_extension(".quorpack.partial");
  ::close(QV_TRY(create_file(working, false)));

  auto data = QV_TRY(db.read_connection([](Connection& conn) { return collect_pack_data(conn, false); }));

  auto writer = zip::Writer::create(working);
  if (!writer) return fail(io_error(writer.error()));
  json::Object counts;
  for (const PackTable& table : data.tables) {
    counts.insert_or_assign(table.name, json::Value(static_cast<std::uint64_t>(table.rows.size())));
    if (auto r = writer->add(table.name + ".json", pretty_rows(table.rows), zip::Method::Deflate); !r) return fail(io_error(r.error()));
  }
  if (auto r = writer->add("tips.csv", std::move(data.tips), zip::Method::Deflate); !r) return fail(io_error(r.error()));
  std::uint64_t media_files = 0;
  for (const std::string& id : data.media_ids) {
    auto bytes = read_media(db.folder(), id);
    if (!bytes) continue;
    if (auto r = writer->add(std::string(kMediaPrefix) + id, std::move(*bytes), zip::Method::Store); !r) {
      return fail(io_error(r.error()));
    }
    ++media_files;
  }
  counts.insert_or_assign("media_files", json::Value(media_files));

  designs::pack::Manifest manifest;
  manifest.format = "quorpack";
  manifest.version = pack_format_version;
  manifest.app_version = std::string(app_version);
  manifest.created_at = std::max<std::int64_t>(0, now_ms());
  manifest.counts = std::move(counts);
  if (auto r = writer->add(kManifestEntry, designs::pack::write_pack_manifest(manifest), zip::Method::Deflate); !r) {
    return fail(io_error(r.error()));
  }
  if (auto r = writer->finish(); !r) return fail(io_error(r.error()));
  QV_TRY(fsync_file(working));
  if (auto r = rename_with_retry(working, destination); !r) return fail(io_error(r.error()));
  return manifest;
}

Result<std::optional<std::string>, StoreError> read_pack_entry(const zip::Reader& pack, std::string_view name) {
  auto index = pack.find(name);
  if (!index) return std::optional<std::string>();
  auto declared = pack.declared_size(*index);
  if (!declared) return fail(pack_error(PackError::Damaged{declared.error()}));
  if (*declared > kPackMaxEntryBytes) return fail(entry_too_big(name));
  auto read = pack.read(*index, kPackMaxEntryBytes);
  if (!read) return fail(pack_error(PackError::Damaged{read.error()}));
  if (read->over_limit) return fail(entry_too_big(name));
  return std::optional<std::string>(std::move(read->bytes));
}

Result<void, StoreError> filter_imported_settings(Db& db, std::vector<PackTable>& tables) {
  auto settings = std::find_if(tables.begin(), tables.end(), [](const PackTable& t) { return t.name == "settings"; });
  if (settings == tables.end()) return {};
  auto current = QV_TRY(db.read_connection([](Connection& conn) -> Result<std::optional<json::Value>, StoreError> {
    auto row = QV_TRY(conn.query_row("SELECT value FROM settings WHERE key = ?1", {"engine"}));
    if (!row) return std::optional<json::Value>();
    auto text = row->text(0);
    if (!text) return std::optional<json::Value>();
    auto parsed = json::parse(*text);
    if (!parsed) return std::optional<json::Value>();
    return std::optional<json::Value>(std::move(*parsed));
  }));
  std::erase_if(settings->rows, [&](json::Object& row) { return !keep_imported_setting(current, row); });
  return {};
}

Result<PackImportSummary, StoreError> import_pack(Db& db, const fs::path& path) {
  auto opened = zip::Reader::open(path);
  if (!opened) {
    if (opened.error().kind == zip::OpenError::Kind::Io) return fail(io_error(opened.error().message));
    return fail(pack_error(PackError::NotAPack{}));
  }
  const zip::Reader& pack = *opened;
  if (pack.entry_count() > kPackMaxEntries) {
    return fail(pack_error(PackError::TooLarge{"The pack has more than " + std::to_string(kPackMaxEntries) + " files."}));
  }

  auto manifest_bytes = QV_TRY(read_pack_entry(pack, kManifestEntry));
  if (!manifest_bytes) return fail(pack_error(PackError::NotAPack{}));
  auto manifest = designs::pack::Manifest::read(*manifest_bytes);
  if (!manifest) return fail(pack_error(PackError::Damaged{"its manifest can't be read"}));
  if (manifest->format != "quorpack") return fail(pack_error(PackError::NotAPack{}));
  if (manifest->version > pack_format_version) return fail(pack_error(PackError::TooNew{manifest->version}));

  std::uint64_t total = 0;
  for (std::uint64_t i = 0; i < pack.entry_count(); ++i) {
    auto size = pack.declared_size(i);
    if (!size) return fail(pack_error(PackError::Damaged{size.error()}));
    total = *size > std::numeric_limits<std::uint64_t>::max() - total ? std::numeric_limits<std::uint64_t>::max()
                                                                      : total + *size;
  }
  if (total > kPackMaxTotalBytes) {
    return fail(pack_error(PackError::TooLarge{"The pack unpacks to more than " +
                                               std::to_string(kPackMaxTotalBytes / 1'073'741'824) +
                                               " GB, the most Quorvel imports."}));
  }

  std::vector<PackTable> tables;
  for (std::string_view table : kPackTables) {
    const std::string entry = std::string(table) + ".json";
    auto bytes = QV_TRY(read_pack_entry(pack, entry));
    if (!bytes) continue;
    auto parsed = json::parse(*bytes);
    json::Array* rows = parsed ? parsed->as_array() : nullptr;
    if (rows == nullptr) return fail(pack_error(PackError::Damaged{entry + " can't be read"}));
    // Only objects can be rows; any other element is left out.
    PackTable collected{std::string(table), {}};
    for (json::Value& row : *rows) {
      if (json::Object* object = row.as_object()) collected.rows.push_back(std::move(*object));
    }
    tables.push_back(std::move(collected));
  }
  QV_TRY(filter_imported_settings(db, tables));

  const fs::path staging = db.folder() / "tmp" / ("import-" + new_ulid());
  std::error_code ec;
  fs::create_directories(staging, ec);
  if (ec) return fail(io_error(ec));
  auto result = apply_pack_import(db, pack, staging, tables);
  fs::remove_all(staging, ec);
  return result;
}

Result<PackImportSummary, StoreError> apply_pack_import(Db& db, const zip::Reader& pack, const fs::path& staging,
                                                        const std::vector<PackTable>& tables) {
  // 1. Stage the media entries; nothing outside the staging folder is touched yet.
  std::vector<std::string> staged;
  for (std::uint64_t i = 0; i < pack.entry_count(); ++i) {
    auto name = pack.name(i);
    if (!name) return fail(pack_error(PackError::Damaged{name.error()}));
    if (name->size() < kMediaPrefix.size() || !name->starts_with(kMediaPrefix)) continue;
    const std::string id = name->substr(kMediaPrefix.size());
    if (!valid_media_id(id)) return fail(pack_error(PackError::UnsafeName{*name}));
    auto declared = pack.declared_size(i);
    if (!declared) return fail(pack_error(PackError::Damaged{declared.error()}));
    if (*declared > kPackMaxEntryBytes) return fail(entry_too_big(*name));
    const int fd = QV_TRY(create_file(staging / id, true));
    auto copied = pack.copy_to(i, fd, kPackMaxEntryBytes);
    const bool closed = ::close(fd) == 0;
    if (!copied) return fail(pack_error(PackError::Damaged{copied.error()}));
    if (!closed) return fail(pack_error(PackError::Damaged{std::strerror(errno)}));
    if (*copied > kPackMaxEntryBytes) return fail(entry_too_big(*name));
    staged.push_back(id);
  }

  // 2. Which file backs each media row, and what it is. The first row for an id decides.
  std::map<std::string, MediaFacts> facts;
  std::set<std::string> install;
  const std::set<std::string> staged_set(staged.begin(), staged.end());
  for (const PackTable& table : tables) {
    if (table.name != "media") continue;
    for (const json::Object& row : table.rows) {
      auto id_member = row.find("id");
      const std::string* id = id_member != row.end() ? id_member->second.as_string() : nullptr;
      if (id == nullptr || facts.contains(*id) || !valid_media_id(*id)) continue;
      const bool is_staged = staged_set.contains(*id);
      const fs::path file = is_staged ? staging / *id : db.folder() / "media" / *id;
      std::error_code ec;
      if (!fs::is_regular_file(file, ec)) continue;
      auto probed = inspect_media_file(file);
      if (!probed) return fail(io_error(probed.error()));
      if (!*probed) continue;
      facts.emplace(*id, std::move(**probed));
      if (is_staged) install.insert(*id);
    }
  }

  // 3. The safety backup, before the database or the media folder change.
  PackImportSummary summary;
  summary.backup_path = QV_TRY(db.backup("before-import")).string();

  // 4. The tables, in one transaction.
  QV_TRY(import_pack_tables(db, tables, facts, summary.counts));

  // 5, 6. The media files that rows refer to.
  const fs::path media_dir = db.folder() / "media";
  std::error_code ec;
  fs::create_directories(media_dir, ec);
  if (ec) return fail(io_error(ec));
  for (const std::string& id : staged) {
    if (!install.contains(id)) continue;
    if (!rename_with_retry(staging / id, media_dir / id)) {
      fs::copy_file(staging / id, media_dir / id, fs::copy_options::overwrite_existing, ec);
      if (ec) return fail(io_error(ec));
    }
    ++summary.media_files;
  }
  return summary;
}

Result<std::string, StoreError> data_content_hash(Db& db) {
  auto data = QV_TRY(db.read_connection([](Connection& conn) { return collect_pack_data(conn, true); }));
  Sha256 hash;
  for (const PackTable& table : data.tables) hash_record(hash, table.name, json::write_compact(rows_value(table.rows)));
  hash_record(hash, "tips.csv", data.tips);
  for (const std::string& id : data.media_ids) {
    if (auto bytes = read_media(db.folder(), id)) hash_record(hash, std::string(kMediaPrefix) + id, *bytes);
  }
  const Sha256Digest digest = hash.finish();
  return hex_encode(ByteView(digest.data(), digest.size()));
}

}  // namespace qv::store
