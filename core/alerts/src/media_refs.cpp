#include "qv/core/alerts/media_refs.hpp"

#include <algorithm>

namespace qv::alerts {

void collect_media_refs(const json::Value& content, std::vector<std::string>& refs) {
  if (content.as_object() == nullptr) return;
  for (std::string_view slot : kMediaSlots) {
    const json::Value* v = content.find(slot);
    if (v == nullptr || v->as_string() == nullptr) continue;
    add_media_ref(refs, *v->as_string());
  }
}

void add_media_ref(std::vector<std::string>& refs, std::optional<std::string_view> ref) {
  if (!ref || ref->starts_with("asset:")) return;
  if (std::find(refs.begin(), refs.end(), *ref) != refs.end()) return;
  refs.emplace_back(*ref);
}

void rewrite_media_refs(json::Value& content, const std::map<std::string, std::string, std::less<>>& mapping) {
  json::Object* object = content.as_object();
  if (object == nullptr) return;
  for (std::string_view slot : kMediaSlots) {
    const auto member = object->find(slot);
    if (member == object->end()) continue;
    std::string* ref = member->second.as_string();
    if (ref == nullptr) continue;
    const auto mapped = mapping.find(*ref);
    if (mapped != mapping.end()) *ref = mapped->second;
  }
}

}  // namespace qv::alerts
