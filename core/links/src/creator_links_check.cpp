#include "qv/core/links/creator_links_check.hpp"

#include "qv/core/links/link_text.hpp"

namespace qv::links {
namespace {

constexpr std::size_t kLabelMaxChars = 40;
constexpr std::size_t kValueMaxChars = 120;

Result<std::vector<settings::CustomLink>, std::string> clean_custom(const std::vector<settings::CustomLink>& custom) {
  if (custom.size() > kMaxCustomLinks) {
    return fail("custom: add at most " + std::to_string(kMaxCustomLinks) + " custom links.");
  }
  std::vector<settings::CustomLink> kept;
  for (std::size_t i = 0; i < custom.size(); ++i) {
    const std::string path = "custom." + std::to_string(i);
    const auto label = QV_TRY(check_link_field(path + ".label", kLabelMaxChars, custom[i].label, std::nullopt));
    const auto value = QV_TRY(check_link_field(path + ".value", kValueMaxChars, custom[i].value, "custom"));
    if (!label && !value) continue;
    if (!value) return fail(path + ".value: enter a link or handle.");
    if (!label) return fail(path + ".label: enter a label.");
    kept.push_back({*label, *value});
  }
  return kept;
}

}  // namespace

Result<settings::CreatorLinks, std::string> clean_creator_links(settings::CreatorLinks links) {
  links.custom = QV_TRY(clean_custom(links.custom));
  for (const auto& text : settings::kCreatorLinkTexts) {
    const bool plain = text.key == "schedule_text";
    std::optional<std::string>& member = links.*(text.member);
    member = QV_TRY(check_optional_link(text.key, member, plain ? std::nullopt : std::optional(text.key)));
  }
  return links;
}

std::optional<std::string> read_optional_string(const json::Object& object, std::string_view key,
                                                std::optional<std::string>& target) {
  const auto it = object.find(key);
  if (it == object.end()) return std::nullopt;
  if (it->second.is_null()) {
    target.reset();
    return std::nullopt;
  }
  if (const std::string* s = it->second.as_string()) {
    target = *s;
    return std::nullopt;
  }
  return std::string(key) + ": must be a string.";
}

namespace {

Result<std::vector<settings::CustomLink>, std::string> read_custom(const json::Array& items) {
  std::vector<settings::CustomLink> out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string path = "custom." + std::to_string(i);
    const json::Object* item = items[i].as_object();
    if (item == nullptr) return fail(path + ": must be an object.");
    settings::CustomLink link;
    for (const auto& [key, member] :
         {std::pair{"label", &settings::CustomLink::label}, std::pair{"value", &settings::CustomLink::value}}) {
      const json::Value* v = item->contains(key) ? &item->find(key)->second : nullptr;
      if (v == nullptr || v->is_null()) continue;
      const std::string* s = v->as_string();
      if (s == nullptr) return fail(path + "." + key + ": must be a string.");
      link.*member = *s;
    }
    out.push_back(std::move(link));
  }
  return out;
}

}  // namespace

Result<settings::CreatorLinks, std::string> apply_patch(const settings::CreatorLinks& current,
                                                        const json::Object& patch) {
  settings::CreatorLinks next = current;
  for (const auto& text : settings::kCreatorLinkTexts) {
    if (auto problem = read_optional_string(patch, text.key, next.*(text.member))) return fail(std::move(*problem));
  }
  if (const auto it = patch.find("custom"); it != patch.end()) {
    if (it->second.is_null()) {
      next.custom.clear();
    } else if (const json::Array* items = it->second.as_array()) {
      next.custom = QV_TRY(read_custom(*items));
    } else {
      return fail(std::string("custom: must be a list of custom links."));
    }
  }
  for (const auto& [key, value] : patch) {
    if (key == "custom" || key == "resolved") continue;
    bool known = false;
    for (const auto& text : settings::kCreatorLinkTexts) known = known || text.key == key;
    if (known) continue;
    if (value.is_null()) {
      next.extra.erase(key);
    } else {
      next.extra.insert_or_assign(key, value);
    }
  }
  return clean_creator_links(std::move(next));
}

}  // namespace qv::links
