#include "qv/core/events/roles.hpp"

namespace qv {

std::string_view role_level_name(RoleLevel level) { return json::enum_of<RoleLevel>.name_of(level); }

std::optional<RoleLevel> role_level_from_name(std::string_view name) {
  const auto* e = json::enum_of<RoleLevel>.find(name);
  if (e == nullptr) return std::nullopt;
  return e->value;
}

}  // namespace qv
