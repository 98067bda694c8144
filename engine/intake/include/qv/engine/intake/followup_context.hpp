#pragma once
// What every follow-up of the intake works with: the engine, the follow-ups' own state
// and the neighbouring services. Cheap to copy; handed by value into each coroutine.
// Used on the pipeline task.
#include <memory>

#include "qv/engine/engine.hpp"
#include "qv/engine/intake/followup_state.hpp"
#include "qv/engine/intake/intake_services.hpp"

namespace qv::engine {

struct FollowupContext {
  Engine engine;
  std::shared_ptr<FollowupState> state;
  std::shared_ptr<IntakeServices> services;
};

}  // namespace qv::engine
