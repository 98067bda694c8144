#include "qv/store/media/media_library.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "qv/hex.hpp"
#include "qv/json/enum.hpp"
#include "qv/sha256.hpp"
#include "qv/store/durable_file.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"
#include "qv/time/wall.hpp"
#include "qv/ulid.hpp"

namespace qv::store {
namespace {

constexpr std::string_view kItemColumns = "SELECT id, kind, name, mime, bytes, created_at FROM media ";

std::error_code last_error() { return {errno, std::generic_category()}; }

// Creates or empties the file and writes every byte.
std::error_code write_whole_file(const std::filesystem::path& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return last_error();
  std::error_code ec;
  while (!bytes.empty()) {
    auto n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ec = last_error();
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (::close(fd) != 0 && !ec) ec = last_error();
  return ec;
}

bool is_control(char32_t c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F); }

std::string media_name(std::string_view file_name, bool keep_speech_name) {
  std::string name;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < file_name.size() && kept < kMaxMediaNameChars;) {
    auto c = decode_char(file_name, i);
    if (!is_control(c.value)) {
      append_utf8(name, c.value);
      ++kept;
    }
    i += c.size;
  }
  if (!keep_speech_name && (name == "speech.wav" || name == "speech.ogg")) name = "upload " + name;
  if (trim_unicode_ws(name).empty()) name = "file";
  return name;
}

std::string digest_hex(std::string_view bytes) {
  auto d = sha256(bytes);
  return hex_encode(ByteView(d.data(), d.size()));
}

Result<MediaItem, StoreError> item_from_row(const Row& r) {
  MediaItem m;
  m.id = QV_TRY(r.text(0));
  auto kind_text = QV_TRY(r.text(1));
  auto kind = json::enum_from_name<MediaKind>(kind_text);
  if (!kind) return fail(StoreError::Sql{0, "Conversion error from type Text at index: 1, " + kind.error()});
  m.kind = *kind;
  m.name = QV_TRY(r.text(2));
  m.mime = QV_TRY(r.text(3));
  m.bytes = static_cast<std::uint64_t>(std::max<std::int64_t>(QV_TRY(r.int64(4)), 0));
  m.created_at = QV_TRY(r.int64(5));
  return m;
}

// After the rows are gone: a file that can't be removed only stays behind.
void remove_quietly(const std::filesystem::path& path) { (void)remove_file_retrying(path); }

}  // namespace

std::string MediaRefusal::text() const {
  if (const auto* big = std::get_if<TooBig>(&kind)) return std::string(media_too_big_text(big->kind));
  if (std::holds_alternative<Empty>(kind)) return "The file is empty.";
  return "That file type isn't supported. Use PNG, JPEG, GIF or WebP for images, MP3, OGG or WAV for sounds, and "
         "WebM or MP4 for videos.";
}

std::filesystem::path media_path(const Db& db, std::string_view id) { return db.folder() / kMediaFolder / id; }

Result<std::optional<MediaFacts>, std::error_code> inspect_media_file(const std::filesystem::path& path) {
  auto bytes = QV_TRY(read_file_retrying(path));
  auto type = sniff_media(bytes);
  if (!type || !media_file_size_ok(type->kind, bytes.size())) return std::optional<MediaFacts>();
  return std::optional<MediaFacts>(MediaFacts{type->kind, std::string(type->mime), bytes.size(), digest_hex(bytes)});
}

Result<MediaItem, MediaError> add_media(Db& db, std::string_view file_name, std::string_view bytes,
                                        bool keep_speech_name) {
  if (bytes.empty()) return fail(MediaRefusal{MediaRefusal::Empty{}});
  auto type = sniff_media(bytes);
  if (!type) return fail(MediaRefusal{MediaRefusal::Unsupported{}});
  if (bytes.size() > media_file_limit(type->kind)) return fail(MediaRefusal{MediaRefusal::TooBig{type->kind}});

  MediaItem item;
  item.id = new_ulid(LetterCase::Lower);
  auto folder = db.folder() / kMediaFolder;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return fail(StoreError(StoreError::File{ec.message()}));
  auto final_path = folder / item.id;
  auto partial = folder / (item.id + ".partial");
  if (auto wrote = write_whole_file(partial, bytes)) return fail(StoreError(StoreError::File{wrote.message()}));
  if (auto moved = rename_with_retry(partial, final_path); !moved) {
    return fail(StoreError(StoreError::File{moved.error().message()}));
  }

  item.kind = type->kind;
  item.name = media_name(file_name, keep_speech_name);
  item.mime = type->mime;
  item.bytes = bytes.size();
  item.created_at = now_ms();
  auto digest = digest_hex(bytes);
  auto inserted = db.write_transaction([&](Connection& c) -> Result<void, StoreError> {
    QV_TRY(c.execute(
        "INSERT INTO media(id, kind, name, mime, bytes, sha256, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
        {item.id, media_file_kind_name(item.kind), item.name, item.mime, static_cast<std::int64_t>(item.bytes), digest,
         item.created_at}));
    return {};
  });
  if (!inserted) {
    std::filesystem::remove(final_path, ec);
    return fail(std::move(inserted).error());
  }
  return item;
}

Result<std::optional<MediaFile>, StoreError> get_media(Db& db, std::string_view id) {
  auto item = QV_TRY(db.read_connection([&](Connection& c) -> Result<std::optional<MediaItem>, StoreError> {
    auto row = QV_TRY(c.query_row(std::string(kItemColumns) + "WHERE id = ?1", {id}));
    if (!row) return std::optional<MediaItem>();
    return std::optional<MediaItem>(QV_TRY(item_from_row(*row)));
  }));
  if (!item) return std::optional<MediaFile>();
  auto path = media_path(db, item->id);
  return std::optional<MediaFile>(MediaFile{std::move(*item), std::move(path)});
}

Result<std::vector<MediaItem>, StoreError> list_media(Db& db) {
  return db.read_connection([&](Connection& c) -> Result<std::vector<MediaItem>, StoreError> {
    auto rows = QV_TRY(c.query_rows(std::string(kItemColumns) + "ORDER BY created_at DESC"));
    std::vector<MediaItem> out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back(QV_TRY(item_from_row(r)));
    return out;
  });
}

Result<std::optional<std::string>, StoreError> find_media_by_sha256(Db& db, std::string_view sha256) {
  auto id = QV_TRY(db.read_connection([&](Connection& c) -> Result<std::optional<std::string>, StoreError> {
    auto row = QV_TRY(c.query_row("SELECT id FROM media WHERE sha256 = ?1 ORDER BY created_at LIMIT 1", {sha256}));
    if (!row) return std::optional<std::string>();
    return std::optional<std::string>(QV_TRY(row->text(0)));
  }));
  if (!id) return id;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(media_path(db, *id), ec) || ec) return std::optional<std::string>();
  return id;
}

Result<void, StoreError> delete_media(Db& db, std::string_view id) {
  auto deleted = QV_TRY(db.write_transaction([&](Connection& c) -> Result<std::uint64_t, StoreError> {
    return c.execute("DELETE FROM media WHERE id = ?1", {id});
  }));
  if (deleted == 0) return fail(StoreError::NotFound{"media"});
  remove_quietly(media_path(db, id));
  return {};
}

Result<std::uint64_t, StoreError> prune_speech_media(Db& db, std::int64_t cutoff,
                                                     const std::vector<std::string>& keep) {
  auto ids = QV_TRY(db.read_connection([&](Connection& c) -> Result<std::vector<std::string>, StoreError> {
    auto rows = QV_TRY(c.query_rows(
        "SELECT id FROM media WHERE kind = 'sound' AND name IN ('speech.wav', 'speech.ogg') AND created_at < ?1",
        {cutoff}));
    std::vector<std::string> out;
    for (const auto& r : rows) {
      auto id = QV_TRY(r.text(0));
      if (std::find(keep.begin(), keep.end(), id) == keep.end()) out.push_back(std::move(id));
    }
    return out;
  }));
  if (ids.empty()) return std::uint64_t{0};
  auto count = QV_TRY(db.write_transaction([&](Connection& c) -> Result<std::uint64_t, StoreError> {
    std::uint64_t n = 0;
    for (const auto& id : ids) n += QV_TRY(c.execute("DELETE FROM media WHERE id = ?1", {id}));
    return n;
  }));
  for (const auto& id : ids) remove_quietly(media_path(db, id));
  return count;
}

}  // namespace qv::store
