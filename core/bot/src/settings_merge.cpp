#include "qv/core/bot/settings_merge.hpp"

#include <utility>

namespace qv::bot {

json::Value merge_members(json::Value current, const json::Object& body) {
  json::Object* out = current.as_object();
  if (out == nullptr) return json::Value(body);
  for (const auto& [key, value] : body) out->insert_or_assign(key, value);
  return current;
}

json::Value merge_members_nested(json::Value current, const json::Object& body) {
  json::Object* out = current.as_object();
  if (out == nullptr) return json::Value(body);
  for (const auto& [key, value] : body) {
    auto it = out->find(key);
    const json::Object* inner = value.as_object();
    if (it != out->end() && inner != nullptr && it->second.as_object() != nullptr) {
      it->second = merge_members(std::move(it->second), *inner);
    } else {
      out->insert_or_assign(key, value);
    }
  }
  return current;
}

}  // namespace qv::bot
