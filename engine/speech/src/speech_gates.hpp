#pragma once
// Whether chat may speak right now, read from the engine's state. Runtime tasks.
#include <boost/asio/awaitable.hpp>

#include "qv/engine/engine.hpp"
#include "qv/engine/pipeline_state.hpp"

namespace qv::engine::speech_gates {

// Panic mode pauses speech only when its plan says so.
[[nodiscard]] inline bool tts_paused(const PipelineState& s) { return s.panic_active && s.bot.panic.pause_tts; }

// Text-to-speech and chat text-to-speech both on, and not paused.
[[nodiscard]] inline bool chat_speech_on(const PipelineState& s) {
  return !tts_paused(s) && s.bot.tts.enabled && s.bot.tts.chat.enabled;
}

// Takes the alert queue's lock just long enough to read `muted`.
[[nodiscard]] inline boost::asio::awaitable<bool> alerts_muted(Engine engine) {
  auto queue = co_await engine.state().alert_queue.lock();
  co_return queue->muted;
}

}  // namespace qv::engine::speech_gates
