#include "qv/core/studio/studio_status.hpp"

namespace qv::studio {

void json_map_put_safe_mode(json::Object& status, const std::optional<SafeModeState>& state) {
  status.insert_or_assign("safe_mode", json::to_value(state));
}

void json_map_put_error(json::Object& job, const std::optional<JobError>& error) {
  job.insert_or_assign("error", json::to_value(error));
}

}  // namespace qv::studio
