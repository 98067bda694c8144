#include "qv/core/cloud/obs_health_warning.hpp"

namespace qv::cloud {

void put_warnings(json::Object& object, const std::vector<ObsHealthWarning>& warnings) {
  object.insert_or_assign("warnings", json::to_value(warnings));
}

}  // namespace qv::cloud
