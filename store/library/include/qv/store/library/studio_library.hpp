#pragma once
// The studio library under "<data_dir>/studio": library.json listing the scene collections
// and profiles, and one JSON document per entry. Every operation is a blocking
// load–change–save over the whole library; the library file itself is saved through the
// background save queue. No lock of its own: callers run the operations one at a time.
// Failures are whole sentences for the user.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "qv/core/studio/library.hpp"
#include "qv/json/value.hpp"
#include "qv/result.hpp"

namespace qv::store {

enum class ShelfKind : std::uint8_t { Collections, Profiles };

// Exactly "collections" or "profiles".
[[nodiscard]] Result<ShelfKind, std::string> parse_shelf_kind(std::string_view text);

// <data_dir>/studio/(collections|profiles)/<id>.json
[[nodiscard]] std::filesystem::path studio_library_path(const std::filesystem::path& data_dir, ShelfKind kind,
                                                        std::string_view id);

// The trimmed name, or "name: 1 to 100 characters.".
[[nodiscard]] Result<std::string, std::string> validate_entry_name(std::string_view name);

// current "untitled", one entry "untitled" named "Untitled".
[[nodiscard]] studio::Shelf default_shelf();

// A file-name-safe id derived from the name, not taken in the shelf.
[[nodiscard]] std::string make_entry_id(const studio::Shelf& shelf, std::string_view name);

// The name, or the name with " 2", " 3" … so that it clashes with no entry's name.
[[nodiscard]] std::string unique_entry_name(const studio::Shelf& shelf, std::string_view name);

// A JSON object, no document (neither the file nor its .bak exists), or the unreadable error.
[[nodiscard]] Result<std::optional<json::Value>, std::string> read_entry_document(const std::filesystem::path& path,
                                                                                  ShelfKind kind);

// Never fails: falls back to the .bak copy, then to a fresh default library.
[[nodiscard]] studio::Library load_library(const std::filesystem::path& data_dir);
// Queues the save and returns at once.
void save_library(const std::filesystem::path& data_dir, const studio::Library& library);

// {"current", "list"}.
[[nodiscard]] Result<json::Value, std::string> list_entries(const std::filesystem::path& data_dir,
                                                            std::string_view kind);
// {"id"}.
[[nodiscard]] Result<json::Value, std::string> create_entry(const std::filesystem::path& data_dir,
                                                            std::string_view kind, std::string_view name, bool copy);
// {"id"}.
[[nodiscard]] Result<json::Value, std::string> switch_entry(const std::filesystem::path& data_dir,
                                                            std::string_view kind, std::string_view id);
// null.
[[nodiscard]] Result<json::Value, std::string> rename_entry(const std::filesystem::path& data_dir,
                                                            std::string_view kind, std::string_view id,
                                                            std::string_view name);
// null.
[[nodiscard]] Result<json::Value, std::string> remove_entry(const std::filesystem::path& data_dir,
                                                            std::string_view kind, std::string_view id);
// The document, or {} when the entry has none.
[[nodiscard]] Result<json::Value, std::string> get_entry_document(const std::filesystem::path& data_dir,
                                                                  std::string_view kind, std::string_view id);

struct ImportedCollection {
  std::string id;
  std::string previous_id;
  std::string name;
  friend bool operator==(const ImportedCollection&, const ImportedCollection&) = default;
};

// Adds the document as a new scene collection and makes it current.
[[nodiscard]] Result<ImportedCollection, std::string> import_collection(const std::filesystem::path& data_dir,
                                                                        std::string_view name, json::Value document);

// Removes a collection; the id of the collection current afterwards.
[[nodiscard]] Result<std::string, std::string> remove_collection(const std::filesystem::path& data_dir,
                                                                 std::string_view id, std::string_view switch_to);

}  // namespace qv::store
