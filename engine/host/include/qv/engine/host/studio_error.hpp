#pragma once
// Turns a Studio failure text into the engine's error record by its wording, so every
// failure reaches the user with a code and a hint. Pure; any thread.
#include <string>

#include "qv/errors/engine_error.hpp"

namespace qv::engine {

[[nodiscard]] EngineError studio_error(std::string text);

}  // namespace qv::engine
