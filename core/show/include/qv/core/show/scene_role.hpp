#pragma once
// The show's four scene roles: the role one scene plays (SceneRole) and the scene that
// plays each role (RoleScenes). Plain values; any thread.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/json/read.hpp"
#include "qv/json/value.hpp"

namespace qv::show {

enum class SceneRole : std::uint8_t { Starting, Live, Brb, Ending };
QV_JSON_ENUM(SceneRole, "starting", "live", "brb", "ending")
using ScreenRole = SceneRole;

// Scene names are kept as given, the empty one included; none is written as null.
struct RoleScenes {
  std::optional<std::string> starting;
  std::optional<std::string> live;
  std::optional<std::string> brb;
  std::optional<std::string> ending;

  friend bool operator==(const RoleScenes&, const RoleScenes&) = default;
};
QV_JSON_RECORD(RoleScenes,
    field("starting", &Self::starting),
    field("live", &Self::live),
    field("brb", &Self::brb),
    field("ending", &Self::ending))

// Puts `role` (the name, or null for none) into a screen object being built.
void json_map_put_role(json::Object& o, std::optional<SceneRole> role);

}  // namespace qv::show
