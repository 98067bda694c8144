#pragma once
// ChatSpeech: the engine's chat speech hub: the chat TTS queue behind its own mutex, the
// speech task's wake-up, the gate held by whoever changes whether chat may speak
// (approvals, panic mode, muting, the intake's speech step), the viewers whose held texts
// still wait for removal after a moderation action, and the speech synth. One per
// engine, kept among its services. Any thread; the blocking mutexes are held only for
// in-memory steps, never across a wait.
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "qv/core/events/platform.hpp"
#include "qv/engine/engine.hpp"
#include "qv/engine/locked.hpp"
#include "qv/engine/speech/chat_tts_queue.hpp"
#include "qv/engine/speech/speech_synth.hpp"
#include "qv/rt/async_mutex.hpp"
#include "qv/rt/notify.hpp"
#include "qv/time/clock.hpp"

namespace qv::engine {

class ChatSpeech {
 public:
  // Without a synth, NoSpeechSynth. `clock` outlives the hub.
  explicit ChatSpeech(std::shared_ptr<SpeechSynth> synth = nullptr, const Clock& clock = real_clock());

  // The engine's hub; one without a voice is made and attached on first use.
  [[nodiscard]] static std::shared_ptr<ChatSpeech> of(const Engine& engine);
  // Makes `speech` the engine's hub. Only before anything used the hub (tests): a task
  // that already holds the old one keeps it.
  static void attach(const Engine& engine, std::shared_ptr<ChatSpeech> speech);

  // The synth in use now; keep the pointer for the length of one request.
  [[nodiscard]] std::shared_ptr<SpeechSynth> synth() const;
  // Puts the voices in place once they are ready (none: NoSpeechSynth again).
  void set_synth(std::shared_ptr<SpeechSynth> synth);
  [[nodiscard]] const Clock& clock() const { return clock_; }

  Locked<ChatTtsQueue> queue;
  // Wakes the chat speech task; a signal given while it is busy ends its next wait.
  rt::Notify wake;
  rt::AsyncMutex gate;
  // (platform, user id) of moderated viewers whose held chat texts could not be removed.
  Locked<std::set<std::pair<Platform, std::string>>> cleanup_blocked;

 private:
  mutable std::mutex synth_mutex_;
  std::shared_ptr<SpeechSynth> synth_;
  const Clock& clock_;
};

}  // namespace qv::engine
