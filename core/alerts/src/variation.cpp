#include "qv/core/alerts/variation.hpp"

namespace qv::alerts {

void json_map_put_variations(json::Object& object, const std::vector<Variation>& variations) {
  object.insert_or_assign("variations", json::to_value(variations));
}

void json_map_put_fields(json::Object& object, const std::vector<CustomField>& fields) {
  object.insert_or_assign("fields", json::to_value(fields));
}

}  // namespace qv::alerts
