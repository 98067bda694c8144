#include "qv/core/designs/design_ref.hpp"

namespace qv::designs {

Result<std::optional<DesignRef>, json::Error> DesignRef::deserialize(std::string_view column) {
  return json::read_text<std::optional<DesignRef>>(column);
}

std::string DesignRef::serialize() const { return json::write_text(*this); }

void value_write_field_design_ref(json::Object& object, const std::optional<DesignRef>& ref) {
  object.insert_or_assign("design", json::to_value(ref));
}

}  // namespace qv::designs
