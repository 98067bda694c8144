#include "qv/core/show/moments_config.hpp"

namespace qv::show {

json::Value serialize_moments_config(const MomentsConfig& config) { return json::to_value(config); }

Result<MomentsConfig, json::Error> moments_config_from_value(const json::Value& value) {
  return json::read_value<MomentsConfig>(value);
}

}  // namespace qv::show
