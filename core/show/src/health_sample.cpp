#include "qv/core/show/health_sample.hpp"

namespace qv::show {

json::Value serialize_health_sample(const HealthSample& sample) { return json::to_value(sample); }

}  // namespace qv::show
