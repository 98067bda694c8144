#pragma once
// The studio library document (`library.json` in the `studio` folder): two shelves, the
// scene collections and the profiles, each with its current entry and its list. Written
// pretty, one member per line. Plain values; any thread.
#include <string>
#include <string_view>
#include <vector>

#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv::studio {

// One scene collection or profile: its folder's id and the name the user gave it.
struct Entry {
  std::string id;
  std::string name;

  friend bool operator==(const Entry&, const Entry&) = default;
};
QV_JSON_RECORD(Entry,
    field("id", &Self::id),
    field("name", &Self::name))

struct Shelf {
  // Id of the entry in use; may be empty.
  std::string current;
  std::vector<Entry> list;

  // The library answer: {"current", "list"}.
  [[nodiscard]] json::Value serialize() const;

  friend bool operator==(const Shelf&, const Shelf&) = default;
};
QV_JSON_RECORD(Shelf,
    field("current", &Self::current),
    field("list", &Self::list))

struct Library {
  Shelf collections;
  Shelf profiles;

  // The whole document from its text; a bad shelf or entry fails it all, so the loader
  // can fall back to the `.bak` copy.
  [[nodiscard]] static Result<Library, json::Error> parse(std::string_view text);
  // The document as saved: pretty, `collections` then `profiles`, no trailing newline.
  [[nodiscard]] std::string to_text() const;

  friend bool operator==(const Library&, const Library&) = default;
};
QV_JSON_RECORD(Library,
    field("collections", &Self::collections),
    field("profiles", &Self::profiles))

// A shelf's `list` read straight from text: an array of entries.
[[nodiscard]] Result<std::vector<Entry>, json::Error> read_entries(std::string_view text);

}  // namespace qv::studio
