#include "qv/core/cloud/facebook_page.hpp"

#include <string_view>

namespace qv::cloud {
namespace {

const std::string* text_member(const json::Value& v, std::string_view key) {
  const json::Value* m = v.find(key);
  return m ? m->as_string() : nullptr;
}

}  // namespace

std::vector<Page> pages_from_json(const json::Value& array) {
  std::vector<Page> pages;
  const json::Array* items = array.as_array();
  if (!items) return pages;
  for (const json::Value& item : *items) {
    if (!item.as_object()) continue;
    const std::string* id = text_member(item, "id");
    const std::string* token = text_member(item, "access_token");
    if (!id || id->empty() || !token || token->empty()) continue;
    Page page{.id = *id, .name = "Page", .access_token = *token, .avatar_url = std::nullopt};
    if (const std::string* name = text_member(item, "name")) page.name = *name;
    const std::string* avatar = text_member(item, "avatar_url");
    if (avatar && avatar->size() > 7 && avatar->starts_with("https://")) page.avatar_url = *avatar;
    pages.push_back(std::move(page));
  }
  return pages;
}

}  // namespace qv::cloud
