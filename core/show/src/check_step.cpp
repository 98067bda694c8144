#include "qv/core/show/check_step.hpp"

namespace qv::show {

void serialize_check_item(json::Object& o, const std::vector<CheckStep>& steps) {
  o.insert_or_assign("steps", json::to_value(steps));
}

}  // namespace qv::show
