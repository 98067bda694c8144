#include "qv/core/settings/youtube_category.hpp"

#include <initializer_list>
#include <qv/text/case_map.hpp>

namespace qv::settings {
namespace {

struct CategoryRule {
  std::initializer_list<std::string_view> contains;
  std::string_view id;
};

// Plain substring tests in this order, so "Music & Performing Arts" is music
// and "Minecraft" is a craft.
const CategoryRule kRules[] = {
    {{"just chatting", "talk", "irl"}, "22"},
    {{"music"}, "10"},
    {{"art", "makers", "craft"}, "26"},
    {{"science", "technology", "software"}, "28"},
};

constexpr std::string_view kGaming = "20";

}  // namespace

std::string youtube_category_id(std::string_view category_name) {
  const std::string lower = to_lower(category_name);
  for (const CategoryRule& rule : kRules) {
    for (const std::string_view text : rule.contains) {
      if (lower.find(text) != std::string::npos) return std::string(rule.id);
    }
  }
  return std::string(kGaming);
}

}  // namespace qv::settings
