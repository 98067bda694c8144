#include "qv/engine/moderation/panic_state.hpp"

namespace qv::engine {

PanicState panic_mode(const Engine& engine) {
  auto state = engine.read_pipeline_state();
  return PanicState{state->panic_active, state->bot.panic};
}

}  // namespace qv::engine
