#include "qv/core/show/auto_config_candidate.hpp"

namespace qv::show {

void json_map_put_candidates(json::Object& o, const std::vector<AutoConfigCandidate>& candidates) {
  o.insert_or_assign("candidates", json::to_value(candidates));
}

}  // namespace qv::show
