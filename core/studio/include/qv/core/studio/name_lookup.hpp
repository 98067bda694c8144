#pragma once
// Finding scenes, items and sources by their "name" member in JSON lists, as the
// obs-websocket answers need. An absent list (nullptr) or a value that is not an array
// counts as empty; elements without a string "name" never match. Results point into the
// given values. Any thread.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "qv/json/value.hpp"

namespace qv::studio {

struct NamedPosition {
  const json::Value* element = nullptr;
  std::size_t position = 0;  // index over all elements of the list
};

[[nodiscard]] bool list_has_name(const json::Value* list, std::string_view name);
[[nodiscard]] const json::Value* find_by_name(const json::Value* list, std::string_view name);
[[nodiscard]] std::optional<NamedPosition> position_by_name(const json::Value* list, std::string_view name);
[[nodiscard]] std::vector<std::string_view> names_of(const json::Value* list);

// Matching children of the items' "children" arrays, one level down, in order.
[[nodiscard]] std::vector<const json::Value*> children_named(const json::Value& items, std::string_view name);

// One obs-websocket input entry per named source, optionally only those of one kind:
// {"inputKind","inputName","inputUuid","unversionedInputKind"}.
[[nodiscard]] json::Array input_entries(const json::Value* sources, std::optional<std::string_view> kind);

}  // namespace qv::studio
