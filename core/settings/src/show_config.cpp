#include "qv/core/settings/show_config.hpp"

namespace qv::settings {

json::Value show_config_to_value(const ShowConfig& config) { return json::to_value(config); }

Result<ShowConfig, json::Error> show_config_from_value(const json::Value& value) {
  return json::read_value<ShowConfig>(value);
}

}  // namespace qv::settings
