#pragma once
// The end credits to the overlays after they changed: the session's credits, copied
// under the pipeline state's read lock, in a numbered "state" frame {"credits": …} to
// the overlays holding an end-credits widget. Any thread; never waits.
#include "qv/engine/engine.hpp"

namespace qv::engine {

void publish_credits(const Engine& engine);

}  // namespace qv::engine
