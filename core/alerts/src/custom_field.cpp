#include "qv/core/alerts/custom_field.hpp"

namespace qv::alerts {

Result<CustomFieldType, std::string> custom_field_type_from_name(std::string_view name) {
  return json::enum_from_name<CustomFieldType>(name);
}

}  // namespace qv::alerts
