#include "qv/engine/speech/chat_speech.hpp"

#include <mutex>

namespace qv::engine {

ChatSpeech::ChatSpeech(std::shared_ptr<SpeechSynth> synth, const Clock& clock)
    : synth_(synth ? std::move(synth) : std::make_shared<NoSpeechSynth>()), clock_(clock) {}

std::shared_ptr<ChatSpeech> ChatSpeech::of(const Engine& engine) {
  // Two first users must end up with the same hub.
  static std::mutex making;
  std::lock_guard lock(making);
  auto speech = engine.state().services.get<ChatSpeech>();
  if (speech) return speech;
  speech = std::make_shared<ChatSpeech>();
  engine.state().services.put(speech);
  return speech;
}

std::shared_ptr<SpeechSynth> ChatSpeech::synth() const {
  std::lock_guard lock(synth_mutex_);
  return synth_;
}

void ChatSpeech::set_synth(std::shared_ptr<SpeechSynth> synth) {
  if (!synth) synth = std::make_shared<NoSpeechSynth>();
  std::lock_guard lock(synth_mutex_);
  synth_ = std::move(synth);
}

void ChatSpeech::attach(const Engine& engine, std::shared_ptr<ChatSpeech> speech) {
  engine.state().services.put(std::move(speech));
}

}  // namespace qv::engine
