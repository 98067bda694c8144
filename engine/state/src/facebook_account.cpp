#include "qv/engine/state/facebook_account.hpp"

namespace qv::engine {

std::optional<FacebookAccount> parse_facebook_account(const json::Value& answer) {
  const json::Value* user = answer.find("user");
  const json::Value* id = user ? user->find("id") : nullptr;
  if (id == nullptr || id->as_string() == nullptr) return std::nullopt;
  const json::Value* name = user->find("name");
  const json::Value* pages = answer.find("pages");
  if (pages == nullptr || pages->as_array() == nullptr) return std::nullopt;
  FacebookAccount account;
  account.id = *id->as_string();
  account.name = (name && name->as_string()) ? *name->as_string() : "Facebook";
  account.pages = cloud::pages_from_json(*pages);
  return account;
}

std::optional<std::string> opt_string(std::optional<std::string_view> text) {
  if (!text) return std::nullopt;
  return std::string(*text);
}

}  // namespace qv::engine
