#include "qv/core/cloud/voices_view.hpp"

namespace qv::cloud {

json::Value cloud_voices_to_value(const CloudVoicesView& view) { return json::to_value(view); }

}  // namespace qv::cloud
