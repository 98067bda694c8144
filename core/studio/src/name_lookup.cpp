#include "qv/core/studio/name_lookup.hpp"

#include <string>

#include "qv/uuid.hpp"

namespace qv::studio {

namespace {

const json::Array* elements(const json::Value* list) { return list ? list->as_array() : nullptr; }

const std::string* name_of(const json::Value& element) {
  if (!element.as_object()) return nullptr;
  const json::Value* name = element.find("name");
  return name ? name->as_string() : nullptr;
}

bool matches(const json::Value& element, std::string_view name) {
  const std::string* n = name_of(element);
  return n && *n == name;
}

}  // namespace

bool list_has_name(const json::Value* list, std::string_view name) { return find_by_name(list, name) != nullptr; }

const json::Value* find_by_name(const json::Value* list, std::string_view name) {
  auto found = position_by_name(list, name);
  return found ? found->element : nullptr;
}

std::optional<NamedPosition> position_by_name(const json::Value* list, std::string_view name) {
  const json::Array* items = elements(list);
  if (!items) return std::nullopt;
  for (std::size_t i = 0; i < items->size(); ++i) {
    if (matches((*items)[i], name)) return NamedPosition{&(*items)[i], i};
  }
  return std::nullopt;
}

std::vector<std::string_view> names_of(const json::Value* list) {
  std::vector<std::string_view> names;
  const json::Array* items = elements(list);
  if (!items) return names;
  for (const auto& element : *items) {
    if (const std::string* n = name_of(element)) names.emplace_back(*n);
  }
  return names;
}

std::vector<const json::Value*> children_named(const json::Value& items, std::string_view name) {
  std::vector<const json::Value*> found;
  const json::Array* list = items.as_array();
  if (!list) return found;
  for (const auto& item : *list) {
    if (!item.as_object()) continue;
    const json::Value* children = item.find("children");
    const json::Array* kids = children ? children->as_array() : nullptr;
    if (!kids) continue;
    for (const auto& child : *kids) {
      if (matches(child, name)) found.push_back(&child);
    }
  }
  return found;
}

json::Array input_entries(const json::Value* sources, std::optional<std::string_view> kind) {
  json::Array entries;
  const json::Array* list = elements(sources);
  if (!list) return entries;
  for (const auto& source : *list) {
    const std::string* name = name_of(source);
    if (!name) continue;
    const json::Value* kind_value = source.find("kind");
    const std::string* source_kind = kind_value ? kind_value->as_string() : nullptr;
    if (kind && !(source_kind && *source_kind == *kind)) continue;
    json::Value kind_out = kind_value ? *kind_value : json::Value(nullptr);
    json::Object entry;
    entry.emplace("inputName", *name);
    entry.emplace("inputUuid", obsws_uuid_for_name(*name));
    entry.emplace("inputKind", kind_out);
    entry.emplace("unversionedInputKind", kind_out);
    entries.emplace_back(std::move(entry));
  }
  return entries;
}

}  // namespace qv::studio
