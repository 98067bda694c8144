#pragma once
// The engine's own long-running tasks and start-up steps: old-data pruning, the daily
// backup, the giveaway frames, the stored channel totals and the stream labels. The
// desktop shell and tests call this on their hooks; a slot already filled is kept.
#include "qv/engine/engine_hooks.hpp"

namespace qv::engine {

[[nodiscard]] EngineHooks with_builtin_hooks(EngineHooks hooks);

}  // namespace qv::engine
