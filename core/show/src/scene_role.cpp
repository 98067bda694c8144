#include "qv/core/show/scene_role.hpp"

namespace qv::show {

void json_map_put_role(json::Object& o, std::optional<SceneRole> role) {
  o.insert_or_assign("role", json::to_value(role));
}

}  // namespace qv::show
