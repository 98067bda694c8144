#include "qv/core/show/scenes_config.hpp"

namespace qv::show {

json::Value serialize_rig_settings(const ScenesConfig& config) { return json::to_value(config); }

Result<ScenesConfig, json::Error> scenes_config_from_value(const json::Value& value) {
  return json::read_value<ScenesConfig>(value);
}

}  // namespace qv::show
