#pragma once
// The engine's hooks as the program runs them: the engine's own tasks and start-up
// steps, plus the event intake, the alert dispatcher, chat speech and the cloud sync
// start, each working on the services of program_services. Plain value.
//
//   auto engine = co_await Engine::create(credentials, data_dir, secrets, program_hooks());
#include "qv/engine/engine_hooks.hpp"

namespace qv::engine {

[[nodiscard]] EngineHooks program_hooks();

}  // namespace qv::engine
