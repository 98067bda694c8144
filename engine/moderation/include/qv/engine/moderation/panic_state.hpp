#pragma once
// Panic mode as the moderation routes, the tray and the panic shortcut see it: whether
// it is on, and the plan it follows (also while it is off). Plain value; any thread.
#include "qv/core/bot/panic_config.hpp"
#include "qv/engine/engine.hpp"
#include "qv/json/read.hpp"

namespace qv::engine {

struct PanicState {
  bool on = false;
  bot::PanicConfig plan;
  friend bool operator==(const PanicState&, const PanicState&) = default;
};
QV_JSON_RECORD(PanicState, field("on", &Self::on), field("plan", &Self::plan))

// A copy taken under the read side of the engine's shared record; never waits.
[[nodiscard]] PanicState panic_mode(const Engine& engine);

}  // namespace qv::engine
