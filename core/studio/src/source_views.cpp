#include "qv/core/studio/source_views.hpp"

namespace qv::studio {

namespace {

FilterView view_of(const FilterEntry& f, std::optional<FilterScope> scope) {
  return FilterView{f.name, f.kind, f.enabled, scope};
}

}  // namespace

std::vector<FilterView> source_filter_list(const std::vector<FilterEntry>& source) {
  std::vector<FilterView> out;
  for (const FilterEntry& f : source) out.push_back(view_of(f, std::nullopt));
  return out;
}

std::vector<FilterView> item_filter_list(const std::optional<std::vector<FilterEntry>>& own,
                                         const std::vector<FilterEntry>& source) {
  std::vector<FilterView> out;
  if (own) {
    for (const FilterEntry& f : *own) out.push_back(view_of(f, FilterScope::Item));
  }
  for (const FilterEntry& f : source) {
    if (!own || f.audio) out.push_back(view_of(f, FilterScope::Source));
  }
  return out;
}

}  // namespace qv::studio
