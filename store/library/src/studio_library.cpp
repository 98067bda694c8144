#include "qv/store/library/studio_library.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>
#include <utility>

#include "qv/json/parse.hpp"
#include "qv/store/library/library_services.hpp"
#include "qv/json/write.hpp"
#include "qv/log.hpp"
#include "qv/store/durable_file.hpp"
#include "qv/store/json_file.hpp"
#include "qv/store/save_queue.hpp"
#include "qv/text/ascii_case.hpp"
#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::store {
namespace fs = std::filesystem;
namespace queue = durable::queue;
using studio::Entry;
using studio::Library;
using studio::Shelf;

namespace {

constexpr std::string_view kLogTarget = "quorvel_store::studio_library";
constexpr std::size_t kMaxIdChars = 40;
constexpr std::size_t kMaxNameChars = 100;

constexpr std::string_view kKindError = "kind: collections or profiles.";
constexpr std::string_view kNameError = "name: 1 to 100 characters.";

std::string_view word(ShelfKind kind) { return kind == ShelfKind::Collections ? "scene collection" : "profile"; }

std::string exists_error(ShelfKind kind, std::string_view name) {
  return "There's already a " + std::string(word(kind)) + " called \"" + std::string(name) + "\".";
}
std::string no_such_error(ShelfKind kind, std::string_view id) {
  return "There's no " + std::string(word(kind)) + " with the id \"" + std::string(id) + "\".";
}
std::string in_use_error(std::string_view name) { return "\"" + std::string(name) + "\" is in use now."; }
std::string unreadable_error(ShelfKind kind) {
  return "Couldn't read the " + std::string(word(kind)) + " file cleanly.";
}

fs::path studio_dir(const fs::path& data_dir) { return data_dir / "studio"; }
fs::path library_path(const fs::path& data_dir) { return studio_dir(data_dir) / "library.json"; }

Shelf& shelf_of(Library& library, ShelfKind kind) {
  return kind == ShelfKind::Collections ? library.collections : library.profiles;
}

bool names_clash(std::string_view a, std::string_view b) { return ascii_iequal(a, b); }

const Entry* find_entry(const Shelf& shelf, std::string_view id) {
  auto it = std::find_if(shelf.list.begin(), shelf.list.end(), [&](const Entry& e) { return e.id == id; });
  return it == shelf.list.end() ? nullptr : &*it;
}

bool shelf_is_sound(const Shelf& shelf) { return find_entry(shelf, shelf.current) != nullptr; }
bool library_is_sound(const Library& l) { return shelf_is_sound(l.collections) && shelf_is_sound(l.profiles); }

std::optional<Library> parse_library(const fs::path& path, const Result<std::string, std::error_code>& bytes) {
  if (!bytes) return std::nullopt;
  auto library = Library::parse(*bytes);
  if (!library) {
    detail::warn_unreadable_json(path, library.error());
    return std::nullopt;
  }
  if (!library_is_sound(*library)) {
    detail::warn_failed_validation(path);
    return std::nullopt;
  }
  return std::move(*library);
}

std::optional<json::Value> parse_document(const fs::path& path, const Result<std::string, std::error_code>& bytes) {
  if (!bytes) return std::nullopt;
  return parse_json_document(path, *bytes);
}

void warn_fallback(const fs::path& path) {
  log::warn(kLogTarget, "loaded JSON fallback from .bak",
            {{"file", path.string()}, {"backup", bak_path(path).string()}});
}

// Creates the folder and writes the document through the durable writer; the I/O text on failure.
Result<void, std::string> write_document(const fs::path& path, const json::Value& document) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) return fail(io_error_text(ec));
  if (auto saved = save_json_file(path, json::write_pretty(document)); !saved) return fail(io_error_text(saved.error()));
  return {};
}

json::Value fresh_collection(std::string_view name) {
  json::Value doc;
  doc.set("name", std::string(name));
  doc.set("current_scene", "Main");
  doc.set("current_program_scene", "Main");
  doc.set("sources", json::Array{});
  return doc;
}

json::Value id_answer(std::string_view id) {
  json::Value v;
  v.set("id", std::string(id));
  return v;
}

void remove_document(const fs::path& path) {
  queue::wait_idle(path);
  remove_json_file(path);
}

}  // namespace

Result<ShelfKind, std::string> parse_shelf_kind(std::string_view text) {
  if (text == "collections") return ShelfKind::Collections;
  if (text == "profiles") return ShelfKind::Profiles;
  return fail(std::string(kKindError));
}

fs::path studio_library_path(const fs::path& data_dir, ShelfKind kind, std::string_view id) {
  return studio_dir(data_dir) / (kind == ShelfKind::Collections ? "collections" : "profiles") /
         (std::string(id) + ".json");
}

Result<std::string, std::string> validate_entry_name(std::string_view name) {
  std::string_view trimmed = trim_unicode_ws(name);
  std::size_t chars = 0;
  for (std::size_t at = 0; at < trimmed.size();) {
    auto c = decode_char(trimmed, at);
    if (is_control(c.value)) return fail(std::string(kNameError));
    at += c.size;
    ++chars;
  }
  if (chars < 1 || chars > kMaxNameChars) return fail(std::string(kNameError));
  return std::string(trimmed);
}

Shelf default_shelf() { return Shelf{.current = "untitled", .list = {Entry{.id = "untitled", .name = "Untitled"}}}; }

std::string make_entry_id(const Shelf& shelf, std::string_view name) {
  std::string id;
  for (std::size_t at = 0; at < name.size() && id.size() < kMaxIdChars;) {
    auto c = decode_char(name, at);
    at += c.size;
    if (c.value < 0x80 && std::isalnum(static_cast<unsigned char>(c.value))) {
      id.push_back(ascii_lower(static_cast<char>(c.value)));
    } else if (!id.empty() && id.back() != '-') {
      id.push_back('-');
    }
  }
  auto first = id.find_first_not_of('-');
  id = first == std::string::npos ? std::string() : id.substr(first, id.find_last_not_of('-') - first + 1);
  if (id.empty()) id = "set";
  if (!library_id_taken(shelf.list, id)) return id;
  for (std::uint64_t n = 2;; ++n) {
    std::string candidate = id + "-" + std::to_string(n);
    if (!library_id_taken(shelf.list, candidate)) return candidate;
  }
}

std::string unique_entry_name(const Shelf& shelf, std::string_view name) {
  auto clashes = [&](std::string_view candidate) {
    return std::any_of(shelf.list.begin(), shelf.list.end(),
                       [&](const Entry& e) { return names_clash(e.name, candidate); });
  };
  if (!clashes(name)) return std::string(name);
  for (std::uint64_t n = 2;; ++n) {
    std::string candidate = std::string(name) + " " + std::to_string(n);
    if (!clashes(candidate)) return candidate;
  }
}

Result<std::optional<json::Value>, std::string> read_entry_document(const fs::path& path, ShelfKind kind) {
  auto main = queue::read_file(path);
  if (auto doc = parse_document(path, main)) return std::optional<json::Value>(std::move(*doc));
  auto bak = read_file_retrying(bak_path(path));
  if (!queue::is_pending(path)) {
    if (auto doc = parse_document(bak_path(path), bak)) {
      warn_fallback(path);
      return std::optional<json::Value>(std::move(*doc));
    }
  }
  if (!main && !bak) return std::optional<json::Value>();
  return fail(unreadable_error(kind));
}

Library load_library(const fs::path& data_dir) {
  fs::path path = library_path(data_dir);
  // Served from the queue while a save is still waiting, so a load right after a save sees it.
  if (auto library = parse_library(path, queue::read_file(path))) return std::move(*library);
  if (!queue::is_pending(path)) {
    if (auto library = parse_library(bak_path(path), read_file_retrying(bak_path(path)))) {
      warn_fallback(path);
      return std::move(*library);
    }
  }
  Library library{.collections = default_shelf(), .profiles = default_shelf()};
  adopt_legacy_studio_file(data_dir, library, "scenes.json", ShelfKind::Collections);
  adopt_legacy_studio_file(data_dir, library, "settings.json", ShelfKind::Profiles);
  save_library(data_dir, library);
  return library;
}

void save_library(const fs::path& data_dir, const Library& library) {
  queue::enqueue(library_path(data_dir), queue::WriteJob{.bytes = library.to_text(), .writer = save_json_file});
}

Result<json::Value, std::string> list_entries(const fs::path& data_dir, std::string_view kind_text) {
  auto kind = QV_TRY(parse_shelf_kind(kind_text));
  Library library = load_library(data_dir);
  return shelf_of(library, kind).serialize();
}

Result<json::Value, std::string> create_entry(const fs::path& data_dir, std::string_view kind_text,
                                              std::string_view name_text, bool copy) {
  auto kind = QV_TRY(parse_shelf_kind(kind_text));
  auto name = QV_TRY(validate_entry_name(name_text));
  Library library = load_library(data_dir);
  Shelf& shelf = shelf_of(library, kind);
  for (const Entry& e : shelf.list) {
    if (names_clash(e.name, name)) return fail(exists_error(kind, name));
  }
  std::string id = make_entry_id(shelf, name);
  fs::path path = studio_library_path(data_dir, kind, id);

  std::optional<json::Value> document;
  if (copy) document = QV_TRY(read_entry_document(studio_library_path(data_dir, kind, shelf.current), kind));
  if (document) {
    if (kind == ShelfKind::Collections) document->set("name", name);
    QV_TRY(write_document(path, *document));
  } else if (kind == ShelfKind::Collections) {
    QV_TRY(write_document(path, fresh_collection(name)));
  }

  shelf.list.push_back(Entry{.id = id, .name = name});
  shelf.current = id;
  save_library(data_dir, library);
  return id_answer(id);
}

Result<json::Value, std::string> switch_entry(const fs::path& data_dir, std::string_view kind_text,
                                              std::string_view id) {
  auto kind = QV_TRY(parse_shelf_kind(kind_text));
  Library library = load_library(data_dir);
  Shelf& shelf = shelf_of(library, kind);
  if (!find_entry(shelf, id)) return fail(no_such_error(kind, id));
  shelf.current = std::string(id);
  save_library(data_dir, library);
  return id_answer(id);
}

Result<json::Value, std::string> rename_entry(const fs::path& data_dir, std::string_view kind_text, std::string_view id,
                                              std::string_view name_text) {
  auto kind = QV_TRY(parse_shelf_kind(kind_text));
  auto name = QV_TRY(validate_entry_name(name_text));
  Library library = load_library(data_dir);
  Shelf& shelf = shelf_of(library, kind);
  if (!find_entry(shelf, id)) return fail(no_such_error(kind, id));
  for (const Entry& e : shelf.list) {
    if (e.id != id && names_clash(e.name, name)) return fail(exists_error(kind, name));
  }
  for (Entry& e : shelf.list) {
    if (e.id == id) e.name = name;
  }
  save_library(data_dir, library);
  return json::Value();
}

Result<json::Value, std::string> remove_entry(const fs::path& data_dir, std::string_view kind_text,
                                              std::string_view id) {
  auto kind = QV_TRY(parse_shelf_kind(kind_text));
  Library library = load_library(data_dir);
  Shelf& shelf = shelf_of(library, kind);
  const Entry* entry = find_entry(shelf, id);
  if (!entry) return fail(no_such_error(kind, id));
  if (shelf.current == id) return fail(in_use_error(entry->name));
  std::erase_if(shelf.list, [&](const Entry& e) { return e.id == id; });
  save_library(data_dir, library);
  remove_document(studio_library_path(data_dir, kind, id));
  return json::Value();
}

Result<json::Value, std::string> get_entry_document(const fs::path& data_dir, std::string_view kind_text,
                                                    std::string_view id) {
  auto kind = QV_TRY(parse_shelf_kind(kind_text));
  Library library = load_library(data_dir);
  if (!find_entry(shelf_of(library, kind), id)) return fail(no_such_error(kind, id));
  auto document = QV_TRY(read_entry_document(studio_library_path(data_dir, kind, id), kind));
  if (!document) return json::Value(json::Object{});
  return std::move(*document);
}

Result<ImportedCollection, std::string> import_collection(const fs::path& data_dir, std::string_view name_text,
                                                          json::Value document) {
  auto checked = QV_TRY(validate_entry_name(name_text));
  Library library = load_library(data_dir);
  Shelf& shelf = library.collections;
  std::string name = unique_entry_name(shelf, checked);
  std::string id = make_entry_id(shelf, name);
  // Only an object can carry the name; anything else starts as an empty collection document.
  if (document.kind() != json::Kind::Object) document = json::Value(json::Object{});
  document.set("name", name);

  fs::path path = studio_library_path(data_dir, ShelfKind::Collections, id);
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) return fail("Couldn't prepare scene collections folder: " + io_error_text(ec));
  if (auto saved = save_json_file(path, json::write_pretty(document)); !saved) {
    return fail("Couldn't save the imported scene collection: " + io_error_text(saved.error()));
  }

  std::string previous = shelf.current;
  shelf.list.push_back(Entry{.id = id, .name = name});
  shelf.current = id;
  save_library(data_dir, library);
  return ImportedCollection{.id = id, .previous_id = previous, .name = name};
}

Result<std::string, std::string> remove_collection(const fs::path& data_dir, std::string_view id,
                                                   std::string_view switch_to) {
  Library library = load_library(data_dir);
  Shelf& shelf = library.collections;
  if (!find_entry(shelf, id)) return fail(no_such_error(ShelfKind::Collections, id));
  if (shelf.list.size() == 1) return fail(std::string(kLastCollectionText));

  std::string next = shelf.current;
  if (switch_to != id && find_entry(shelf, switch_to)) {
    next = std::string(switch_to);
  } else if (shelf.current == id) {
    for (const Entry& e : shelf.list) {
      if (e.id != id) {
        next = e.id;
        break;
      }
    }
  }
  std::erase_if(shelf.list, [&](const Entry& e) { return e.id == id; });
  shelf.current = next;
  save_library(data_dir, library);
  remove_document(studio_library_path(data_dir, ShelfKind::Collections, id));
  return next;
}

}  // namespace qv::store
