#include "qv/core/settings/obs_ws_status.hpp"

namespace qv::settings {

json::Value ObsWsStatus::serialize() const { return json::to_value(*this); }

}  // namespace qv::settings
