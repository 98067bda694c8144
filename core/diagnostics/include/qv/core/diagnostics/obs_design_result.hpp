#pragma once
// The answer of putting a design into a separately running OBS, or taking it out: the
// steps taken and the applied design's state. Written only, as a value tree. Any thread.
#include <vector>

#include "qv/core/show/check_step.hpp"
#include "qv/json/value.hpp"

namespace qv::diagnostics {

struct ObsDesignResult {
  std::vector<show::CheckStep> steps;
  json::Value applied;  // the applied design's state, as its own writer forms it
};

[[nodiscard]] json::Value serialize_obs_design_result(const ObsDesignResult& r);

}  // namespace qv::diagnostics
