#pragma once
// The chat speech task: reads the queued chat messages out one at a time while chat
// text-to-speech is on, not paused and the alerts aren't muted, paced by the queue. Each
// item gets its speech made, then a numbered "tts" frame {audio, id, text} to the
// overlays (audio null when no speech came out). Never logs, never ends by itself.
// Runs on the engine's runtime; started once, by the engine's construction.
#include <boost/asio/awaitable.hpp>

#include "qv/engine/engine.hpp"
#include "qv/engine/engine_hooks.hpp"

namespace qv::engine {

[[nodiscard]] boost::asio::awaitable<void> chat_tts_task(Engine engine);

// For EngineTasks::chat_tts.
[[nodiscard]] EngineTasks::Task chat_tts_task_slot();

}  // namespace qv::engine
