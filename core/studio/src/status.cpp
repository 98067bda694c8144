#include "qv/core/studio/engine_stats.hpp"
#include "qv/core/studio/output_state.hpp"

namespace qv::studio {

json::Value EngineStats::serialize() const { return json::to_value(*this); }

json::Value OutputState::serialize() const { return json::to_value(*this); }

}  // namespace qv::studio
