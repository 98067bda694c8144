#include "qv/core/show/stream_info_state.hpp"

namespace qv::show {

json::Value serialize_stream_info_state(const StreamInfoState& state) { return json::to_value(state); }

void json_map_put_results(json::Object& o, const std::vector<settings::PlatformResult>& results) {
  o.insert_or_assign("results", json::to_value(results));
}

}  // namespace qv::show
