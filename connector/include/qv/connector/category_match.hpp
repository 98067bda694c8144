#pragma once
// One hit of a platform's category search, in the platform's order. A plain value; any
// thread.
#include <optional>
#include <string>

namespace qv {

struct CategoryMatch {
  std::string id;  // the platform's id of the category
  std::string name;  // as the platform spells it
  std::optional<std::string> image_url;

  friend bool operator==(const CategoryMatch&, const CategoryMatch&) = default;
};

using CategoryHit = CategoryMatch;

}  // namespace qv
