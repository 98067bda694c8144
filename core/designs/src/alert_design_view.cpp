#include "qv/core/designs/alert_design_view.hpp"

namespace qv::designs {

void json_map_put_text_parts(json::Object& object, std::string_view name, const std::vector<TextPart>& parts) {
  object.insert_or_assign(std::string(name), json::to_value(parts));
}

}  // namespace qv::designs
