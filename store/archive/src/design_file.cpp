#include "qv/store/archive/design_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <set>

#include "qv/core/designs/design_media.hpp"
#include "qv/core/overlays/design_check.hpp"
#include "qv/core/overlays/user_design.hpp"
#include "qv/hex.hpp"
#include "qv/sha256.hpp"
#include "qv/store/archive/zip_archive.hpp"
#include "qv/store/durable_file.hpp"
#include "qv/store/media/design_writes.hpp"
#include "qv/store/media/media_library.hpp"
#include "qv/store/media/media_type.hpp"
#include "qv/text/utf8.hpp"
#include "qv/time/wall.hpp"
#include "qv/ulid.hpp"

namespace qv::store {
namespace {

namespace fs = std::filesystem;
using designs::Design;

constexpr std::string_view kManifestEntry = "manifest.json";
constexpr std::string_view kTooBigFile = "Design files can be up to 100 MB.";

// The lowest design format (1 to 3) that holds every feature the design uses.
std::uint32_t design_schema(const Design& design) { return overlays::design_format_level(design); }

struct MediaEntry {
  std::string name;
  std::string hash;
};

struct NamedDesign {
  std::string entry;
  Design design;
};

DesignImportError refuse(DesignFileError::Kind kind) { return DesignFileError{std::move(kind)}; }
DesignImportError io_error(std::string message) { return StoreError::Io{std::move(message)}; }

// The first `n` code points of a UTF-8 text.
std::string cut(std::string_view text, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t count = 0; i < text.size() && count < n; ++count) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return std::string(text.substr(0, i));
}

std::string in_quotes(std::string_view name) { return "\"" + std::string(name) + "\""; }

bool is_alnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool is_lower_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Script and program extensions refuse the file whatever the rest of the name says.
bool has_script_extension(std::string_view name) {
  static constexpr std::array<std::string_view, 16> kScripts = {"js",  "sh",  "mjs", "cjs", "htm",  "svg",  "php",  "exe",
                                                                "bat", "cmd", "ps1", "jar", "html", "svgz", "wasm", "xhtml"};
  std::string lower(name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  const auto dot = lower.rfind('.');
  const std::string_view ext = dot == std::string::npos ? std::string_view(lower) : std::string_view(lower).substr(dot + 1);
  return std::find(kScripts.begin(), kScripts.end(), ext) != kScripts.end();
}

bool is_design_entry(std::string_view name) {
  if (!name.starts_with("designs/") || !name.ends_with(".json")) return false;
  const std::string_view middle = name.substr(8, name.size() - 8 - 5);
  return !middle.empty() && middle.size() <= 8 && std::all_of(middle.begin(), middle.end(), is_alnum);
}

// The hash of a media entry name, or none.
std::optional<std::string> media_entry_hash(std::string_view name) {
  static constexpr std::array<std::string_view, 10> kExtensions = {"png", "jpg", "jpeg", "gif", "webp",
                                                                   "mp3", "ogg", "wav",  "webm", "mp4"};
  if (!name.starts_with("media/")) return std::nullopt;
  const std::string_view rest = name.substr(6);
  if (rest.size() < 66 || rest[64] != '.') return std::nullopt;
  const std::string_view hash = rest.substr(0, 64);
  if (!std::all_of(hash.begin(), hash.end(), is_lower_hex)) return std::nullopt;
  if (std::find(kExtensions.begin(), kExtensions.end(), rest.substr(65)) == kExtensions.end()) return std::nullopt;
  return std::string(hash);
}

bool is_skipped(std::string_view name) {
  return name.ends_with("/") || name == "preview.png" || name == "preview.jpg" || name == "preview.webp";
}

std::uint64_t add_saturating(std::uint64_t a, std::uint64_t b) {
  return b > std::numeric_limits<std::uint64_t>::max() - a ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

std::string sha256_hex(std::string_view bytes) {
  const Sha256Digest d = sha256(bytes);
  return hex_encode(ByteView(d.data(), d.size()));
}

// A manifest or design entry, at most 2 MiB declared and read.
Result<std::string, DesignImportError> read_document(const zip::Reader& archive, std::string_view name) {
  const DesignImportError too_big = refuse(DesignFileError::TooLarge{in_quotes(name) + " in the design file is over 2 MB."});
  auto index = archive.find(name);
  if (!index) return fail(refuse(DesignFileError::Damaged{"no entry " + in_quotes(name)}));
  auto declared = archive.declared_size(*index);
  if (!declared) return fail(refuse(DesignFileError::Damaged{declared.error()}));
  if (*declared > kDesignFileMaxDocumentBytes) return fail(too_big);
  auto read = archive.read(*index, kDesignFileMaxDocumentBytes);
  if (!read) return fail(refuse(DesignFileError::Damaged{read.error()}));
  if (read->over_limit) return fail(too_big);
  return std::move(read->bytes);
}

std::optional<std::string>* alert_design_of(Design& design) {
  auto* theme = std::get_if<designs::ThemeContent>(&design.content);
  return theme ? &theme->alert_design : nullptr;
}

Result<ImportOutcome, DesignImportError> store_imported_designs(Db& db, const zip::Reader& archive, const fs::path& work,
                                                                const designs::design_file::Manifest& manifest,
                                                                std::vector<NamedDesign> designs,
                                                                const std::vector<MediaEntry>& media,
                                                                const std::vector<Design>& existing) {
  // 1. Extract and test every media entry, used or not.
  std::vector<std::pair<std::string, std::string>> extracted;  // hash, bytes
  for (const MediaEntry& entry : media) {
    const DesignImportError too_big =
        refuse(DesignFileError::TooLarge{in_quotes(entry.name) + " is over 50 MB, the most for one file."});
    const auto index = archive.find(entry.name);
    if (!index) return fail(refuse(DesignFileError::Damaged{"no entry " + in_quotes(entry.name)}));
    auto declared = archive.declared_size(*index);
    if (!declared) return fail(refuse(DesignFileError::Damaged{declared.error()}));
    if (*declared > kDesignFileMaxMediaBytes) return fail(too_big);
    const fs::path file = work / entry.hash;
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return fail(io_error(std::strerror(errno)));
    auto copied = archive.copy_to(*index, fd, kDesignFileMaxMediaBytes);
    ::close(fd);
    if (!copied) return fail(refuse(DesignFileError::Damaged{copied.error()}));
    if (*copied > kDesignFileMaxMediaBytes) return fail(too_big);
    auto bytes = read_file_retrying(file);
    if (!bytes) return fail(io_error(bytes.error().message()));
    const std::string digest = sha256_hex(*bytes);
    if (digest != entry.hash) return fail(refuse(DesignFileError::Damaged{in_quotes(entry.name) + " doesn't match its checksum."}));
    if (auto it = manifest.files.find(entry.name); it != manifest.files.end() && it->second.sha256 != digest) {
      return fail(refuse(DesignFileError::Damaged{"the manifest's checksum for " + in_quotes(entry.name) + " is wrong."}));
    }
    const auto type = sniff_media(*bytes);
    if (!type) {
      return fail(refuse(DesignFileError::UnsupportedType{
          in_quotes(entry.name) + " isn't a picture, sound or video Quorvel can play (PNG, JPEG, GIF, WebP, MP3, OGG, "
                               "WAV, WebM or MP4)."}));
    }
    if (!media_file_size_ok(type->kind, bytes->size())) {
      return fail(refuse(DesignFileError::UnsupportedType{in_quotes(entry.name) + " is too big. " +
                                                          std::string(media_too_big_text(type->kind))}));
    }
    extracted.emplace_back(digest, std::move(*bytes));
  }

  // 2. Store the media the designs use; content already in the library is reused.
  ImportOutcome outcome;
  std::set<std::string> used;
  for (const NamedDesign& d : designs) {
    for (std::string& ref : designs::design_media_refs(d.design)) used.insert(std::move(ref));
  }
  std::map<std::string, std::string, std::less<>> media_id_by_hash;
  for (const auto& [hash, bytes] : extracted) {
    if (!used.contains(hash) || media_id_by_hash.contains(hash)) continue;
    auto found = find_media_by_sha256(db, hash);
    if (!found) return fail(found.error());
    if (*found) {
      media_id_by_hash.emplace(hash, **found);
      continue;
    }
    auto added = add_media(db, cut(manifest.name, 60) + " file", bytes, false);
    if (!added) {
      if (const auto* e = std::get_if<StoreError>(&added.error())) return fail(*e);
      return fail(refuse(DesignFileError::UnsupportedType{std::get<MediaRefusal>(added.error()).text()}));
    }
    media_id_by_hash.emplace(hash, added->id);
    ++outcome.media_files;
  }

  // 3, 4. Final ids: claimed by source first, then by kind and name.
  const std::int64_t now = std::max<std::int64_t>(0, now_ms());
  const std::string from = cut(manifest.name, 120);
  std::vector<bool> claimed(existing.size(), false);
  std::map<std::string, std::string> final_id;
  std::vector<std::optional<std::size_t>> claim(designs.size());
  for (std::size_t i = 0; i < designs.size(); ++i) {
    for (std::size_t e = 0; e < existing.size(); ++e) {
      if (!claimed[e] && existing[e].origin.source == designs[i].design.id) {
        claimed[e] = true;
        claim[i] = e;
        break;
      }
    }
  }
  for (std::size_t i = 0; i < designs.size(); ++i) {
    if (claim[i]) continue;
    for (std::size_t e = 0; e < existing.size(); ++e) {
      if (!claimed[e] && !existing[e].origin.source && existing[e].kind() == designs[i].design.kind() &&
          existing[e].name == designs[i].design.name) {
        claimed[e] = true;
        claim[i] = e;
        break;
      }
    }
  }
  for (std::size_t i = 0; i < designs.size(); ++i) {
    final_id[designs[i].design.id] = claim[i] ? existing[*claim[i]].id : new_ulid();
  }

  // 5. Stamp each design as imported.
  for (NamedDesign& d : designs) {
    Design& design = d.design;
    const std::string source = design.id;
    design.id = final_id[source];
    design.origin = designs::Origin{designs::OriginType::Import, from, source};
    design.created_at = now;
    design.updated_at = now;
    design.vexa = design.built_in = design.branded = false;
    design.schema = design_schema(design);
    designs::replace_media_refs(design, media_id_by_hash);
    if (auto* alert = alert_design_of(design); alert && *alert) {
      if (auto it = final_id.find(**alert); it != final_id.end()) {
        *alert = it->second;
      } else if (!(*alert)->starts_with("builtin.")) {
        *alert = std::nullopt;
        outcome.notes.push_back(design.name + ": its alert design wasn't in the file, so it uses your own.");
      }
    }
  }

  // 6. Write them; designs written before a failure stay written.
  std::set<std::string> existing_ids;
  for (const Design& e : existing) existing_ids.insert(e.id);
  for (const NamedDesign& d : designs) {
    if (existing_ids.contains(d.design.id)) {
      auto r = update_design(db, d.design, false, std::nullopt);
      if (!r) return fail(r.error());
      outcome.updated.push_back(d.design.id);
    } else {
      auto r = insert_design(db, d.design);
      if (!r) return fail(r.error());
    }
  }

  // 7, 8.
  if (outcome.media_files == 0 && manifest.files.empty()) {
    outcome.notes.push_back("No pictures or sounds came with it: it uses the art built into Quorvel.");
  }
  for (const NamedDesign& d : designs) {
    auto stored = load_design(db, d.design.id);
    outcome.designs.push_back(stored ? std::move(*stored) : d.design);
  }
  return outcome;
}

std::string_view extension_for(std::string_view mime) {
  static constexpr std::pair<std::string_view, std::string_view> kByMime[] = {
      {"image/png", "png"},  {"image/jpeg", "jpg"}, {"image/gif", "gif"},  {"image/webp", "webp"},
      {"audio/mpeg", "mp3"}, {"audio/ogg", "ogg"},  {"audio/wav", "wav"},  {"video/webm", "webm"}};
  for (const auto& [m, ext] : kByMime) {
    if (m == mime) return ext;
  }
  return "mp4";
}

StoreError write_error(const std::string& text) { return StoreError::Io{"the design file couldn't be written: " + text}; }

}  // namespace

Result<designs::design_file::Manifest, StoreError> write_design_file(Db& db, const Design& design,
                                                                     const std::optional<Design>& alert_design,
                                                                     const fs::path& destination,
                                                                     std::string_view app_version) {
  std::vector<Design> copies{design};
  if (alert_design) copies.push_back(*alert_design);

  designs::design_file::Manifest manifest;
  std::map<std::string, std::string, std::less<>> hash_by_id;
  std::map<std::string, fs::path> file_by_entry;
  for (const Design& copy : copies) {
    for (const std::string& id : designs::design_media_refs(copy)) {
      if (hash_by_id.contains(id)) continue;
      auto media = QV_TRY(get_media(db, id));
      if (!media) continue;
      auto facts = inspect_media_file(media->path);
      if (!facts) return fail(StoreError::Io{facts.error().message()});
      if (!*facts) continue;
      const std::string entry = "media/" + (*facts)->sha256 + "." + std::string(extension_for(media->item.mime));
      if (!manifest.files.contains(entry)) {
        manifest.files.emplace(entry, designs::design_file::FileEntry{(*facts)->sha256, (*facts)->bytes, media->item.mime});
        file_by_entry.emplace(entry, media->path);
      }
      hash_by_id.emplace(id, (*facts)->sha256);
    }
  }

  std::set<std::string> exported_ids;
  for (const Design& copy : copies) exported_ids.insert(copy.id);
  for (Design& copy : copies) {
    designs::replace_media_refs(copy, hash_by_id);
    copy.vexa = copy.built_in = copy.branded = false;
    copy.schema = design_schema(copy);
    if (auto* alert = alert_design_of(copy); alert && *alert && !exported_ids.contains(**alert)) *alert = std::nullopt;
  }

  manifest.format = "quordesign";
  manifest.version = 1;
  manifest.app_version = std::string(app_version);
  manifest.created_at = std::max<std::int64_t>(0, now_ms());
  manifest.name = design.name;
  manifest.kind = std::string(json::enum_of<designs::DesignKind>.name_of(design.kind()));
  manifest.designs = copies.size();

  fs::path working = destination;
  working.replace_extension(".quordesign.partial");
  const int fd = ::open(working.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return fail(StoreError::Io{std::strerror(errno)});
  ::close(fd);
  auto writer = zip::Writer::create(working);
  if (!writer) return fail(write_error(writer.error()));
  if (auto r = writer->add(kManifestEntry, manifest.write_pretty(), zip::Method::Deflate); !r) return fail(write_error(r.error()));
  for (std::size_t i = 0; i < copies.size(); ++i) {
    if (auto r = writer->add("designs/" + std::to_string(i + 1) + ".json", copies[i].write_pretty(), zip::Method::Deflate); !r) {
      return fail(write_error(r.error()));
    }
  }
  for (const auto& [entry, file] : file_by_entry) {
    auto bytes = read_file_retrying(file);
    if (!bytes) return fail(StoreError::Io{bytes.error().message()});
    if (auto r = writer->add(entry, std::move(*bytes), zip::Method::Deflate); !r) return fail(write_error(r.error()));
  }
  if (auto r = writer->finish(); !r) return fail(write_error(r.error()));
  const int sync_fd = ::open(working.c_str(), O_RDONLY | O_CLOEXEC);
  if (sync_fd < 0 || ::fsync(sync_fd) != 0) {
    const std::string text = std::strerror(errno);
    if (sync_fd >= 0) ::close(sync_fd);
    return fail(StoreError::Io{text});
  }
  ::close(sync_fd);
  if (auto r = rename_with_retry(working, destination); !r) return fail(StoreError::Io{r.error().message()});
  return manifest;
}

Result<ImportOutcome, DesignImportError> read_design_file(Db& db, const fs::path& path, const std::vector<Design>& existing) {
  // 1.
  if (path.native().find('\0') != std::string::npos) return fail(io_error("the path holds a NUL byte"));
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) return fail(io_error(ec.message()));
  if (size > kDesignFileMaxBytes) return fail(refuse(DesignFileError::TooLarge{std::string(kTooBigFile)}));
  auto opened = zip::Reader::open(path);
  if (!opened) {
    if (opened.error().kind == zip::OpenError::Kind::Io) return fail(io_error(opened.error().message));
    return fail(refuse(DesignFileError::NotADesignFile{}));
  }
  const zip::Reader& archive = *opened;

  // 2.
  if (archive.entry_count() > kDesignFileMaxEntries) {
    return fail(refuse(DesignFileError::TooLarge{"The design file has more than 300 files."}));
  }

  // 3. Classify every entry; the first refused name ends the import.
  bool has_manifest = false;
  std::uint64_t total = 0;
  std::vector<std::string> design_entries;
  std::vector<MediaEntry> media;
  for (std::uint64_t i = 0; i < archive.entry_count(); ++i) {
    auto name = archive.name(i);
    if (!name) return fail(refuse(DesignFileError::Damaged{name.error()}));
    auto declared = archive.declared_size(i);
    if (!declared) return fail(refuse(DesignFileError::Damaged{declared.error()}));
    total = add_saturating(total, *declared);
    if (is_skipped(*name)) continue;
    const DesignImportError foreign = refuse(DesignFileError::ForeignFile{in_quotes(cut(*name, 80))});
    if (has_script_extension(*name)) return fail(foreign);
    if (*name == kManifestEntry) {
      has_manifest = true;
    } else if (is_design_entry(*name)) {
      design_entries.push_back(*name);
    } else if (auto hash = media_entry_hash(*name)) {
      media.push_back({*name, std::move(*hash)});
    } else {
      return fail(foreign);
    }
  }

  // 4, 5.
  if (!has_manifest) return fail(refuse(DesignFileError::NotADesignFile{}));
  if (total > kDesignFileMaxTotalBytes) return fail(refuse(DesignFileError::TooLarge{std::string(kTooBigFile)}));
  auto manifest_bytes = read_document(archive, kManifestEntry);
  if (!manifest_bytes) return fail(std::move(manifest_bytes).error());
  auto manifest = designs::design_file::Manifest::read(*manifest_bytes);
  if (!manifest || manifest->format != "quordesign") return fail(refuse(DesignFileError::NotADesignFile{}));
  if (manifest->version > 1) return fail(refuse(DesignFileError::TooNew{manifest->version}));

  // 6.
  if (design_entries.empty()) return fail(refuse(DesignFileError::Invalid{"The design file has no designs in it."}));
  if (design_entries.size() > kDesignFileMaxDesigns) {
    return fail(refuse(DesignFileError::TooLarge{"A design file can hold up to 10 designs."}));
  }
  std::sort(design_entries.begin(), design_entries.end());

  // 7.
  std::vector<NamedDesign> designs;
  std::set<std::string> ids;
  for (const std::string& entry : design_entries) {
    auto bytes = read_document(archive, entry);
    if (!bytes) return fail(std::move(bytes).error());
    auto design = Design::from_json_bytes(*bytes);
    if (!design) return fail(refuse(unreadable_design_error(*bytes, entry, design.error().text()).kind));
    const overlays::DesignCheck check = overlays::check_design_meta(*design);
    if (check.kind == overlays::DesignCheck::Kind::NewerFormat) {
      return fail(refuse(design_check_error(entry, {check.schema}).kind));
    }
    if (check.kind == overlays::DesignCheck::Kind::Refused) {
      return fail(refuse(design_check_error(entry, {check.message}).kind));
    }
    if (!ids.insert(design->id).second) {
      return fail(refuse(DesignFileError::Invalid{entry + ": two designs in the file share the id " +
                                                  in_quotes(cut(design->id, 40)) + ". Export it again from Quorvel."}));
    }
    designs.push_back({entry, std::move(*design)});
  }

  // 8.
  std::set<std::string> hashes;
  for (const MediaEntry& m : media) hashes.insert(m.hash);
  for (const NamedDesign& d : designs) {
    for (const std::string& ref : designs::design_media_refs(d.design)) {
      if (!hashes.contains(ref)) {
        return fail(refuse(DesignFileError::Invalid{d.entry + " uses a file that isn't in the design file (" +
                                                    cut(ref, 16) + "…). Export it again from Quorvel."}));
      }
    }
  }

  // 9, 10.
  const fs::path work = db.folder() / "tmp" / ("design-" + new_ulid());
  fs::create_directories(work, ec);
  if (ec) return fail(io_error(ec.message()));
  auto result = store_imported_designs(db, archive, work, *manifest, std::move(designs), media, existing);
  fs::remove_all(work, ec);
  return result;
}

}  // namespace qv::store
