#include "qv/core/studio/item_transform.hpp"

#include <array>
#include <cmath>

namespace qv::studio {

namespace {

constexpr std::array<std::string_view, 7> kBoundsNames{"none", "stretch", "fit", "fill", "width", "height", "max"};

}  // namespace

json::Value ItemTransform::serialize() const { return json::to_value(*this); }

std::optional<std::size_t> item_transform_field(std::string_view key) {
  const auto& names = json::record_of<ItemTransform>.names;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i].size() == key.size() && names[i] == key) return i;
  }
  return std::nullopt;
}

std::string_view bounds_name(const json::Value* stored) {
  if (stored == nullptr) return kBoundsNames[0];
  if (const std::uint64_t* n = stored->as_u64()) {
    return *n >= kBoundsNames.size() ? kBoundsNames.back() : kBoundsNames[*n];
  }
  const double* f = stored->as_f64();
  if (f == nullptr || !(*f >= 0) || std::trunc(*f) != *f) return kBoundsNames[0];
  return *f >= static_cast<double>(kBoundsNames.size()) ? kBoundsNames.back()
                                                         : kBoundsNames[static_cast<std::size_t>(*f)];
}

}  // namespace qv::studio
