#include "qv/engine/methods/design_catalog.hpp"

#include <algorithm>
#include <utility>

namespace qv::engine {

void DesignCatalog::replace(std::vector<designs::Design> designs) {
  auto list = std::make_shared<const std::vector<designs::Design>>(std::move(designs));
  *list_.write() = std::move(list);
}

std::shared_ptr<const std::vector<designs::Design>> DesignCatalog::designs() const { return list_.get(); }

std::optional<designs::Design> DesignCatalog::find_design(std::string_view id) const {
  const auto list = designs();
  auto found = std::find_if(list->begin(), list->end(), [&](const designs::Design& d) { return d.id == id; });
  if (found == list->end()) return std::nullopt;
  return *found;
}

}  // namespace qv::engine
