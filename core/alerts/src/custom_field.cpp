#include "qv/core/alerts/custom_field.hpp"

namespace qv::alerts {

Result<CustomFieldType, std::string> custom_field_type_from_name(std::string_view name) {
  constexpr const auto& names = json::enum_of<CustomFieldType>;
  const auto* entry = names.find(name);
  if (entry == nullptr) return fail(json::unknown_variant(name, names.names.data(), names.names.size()));
  return entry->value;
}

}  // namespace qv::alerts
