#include "qv/engine/speech/chat_tts_task.hpp"

#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "qv/engine/speech/chat_speech.hpp"
#include "speech_frames.hpp"
#include "speech_gates.hpp"

namespace qv::engine {
namespace {

struct TaskSettings {
  bool on = false;
  std::uint32_t global_cooldown_s = 0;
};

TaskSettings read_settings(const Engine& engine) {
  auto state = engine.read_pipeline_state();
  return {speech_gates::chat_speech_on(*state), state->bot.tts.chat.global_cooldown_s};
}

boost::asio::awaitable<void> wait_woken_or(std::shared_ptr<ChatSpeech> speech, std::int64_t ms) {
  using namespace boost::asio::experimental::awaitable_operators;
  boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor, std::chrono::milliseconds(ms));
  (void)co_await (timer.async_wait(boost::asio::use_awaitable) || speech->wake.notified());
}

// Makes the item's speech, then settles it with the queue under the alert queue lock,
// the state lock and the queue's mutex, taken in that order.
boost::asio::awaitable<void> speak_one(Engine engine, std::shared_ptr<ChatSpeech> speech, ChatTtsHandOut item) {
  std::optional<std::string> voice = engine.read_pipeline_state()->bot.tts.voice;
  std::shared_ptr<SpeechSynth> synth = speech->synth();
  std::optional<SpokenAudio> audio = co_await synth->synthesize_speech(std::move(voice), item.text);
  const std::int64_t gap = audio ? static_cast<std::int64_t>(audio->length_ms) : 0;

  ChatTtsResolved resolved;
  {
    auto alerts = co_await engine.state().alert_queue.lock();
    auto state = engine.read_pipeline_state();
    auto queue = speech->queue.lock();
    const bool allowed = !alerts->muted && speech_gates::chat_speech_on(*state);
    std::optional<std::string> kept;
    if (allowed && audio) kept = audio->media_id;
    const std::int64_t now = speech->clock().now_ms();
    resolved = queue->resolve(item.number, kept, allowed, now, gap);
    if (allowed && resolved.spoken) {
      synth->note_spoken_text(item.text, now);
      engine.publish(speech_frames::tts_frame(engine.next_seq(), item.id, item.text, kept));
    }
  }
  if (resolved.expired_audio) co_await speech_frames::delete_media_quietly(engine, *resolved.expired_audio);
  if (!resolved.spoken && audio) co_await speech_frames::delete_media_quietly(engine, audio->media_id);
}

}  // namespace

boost::asio::awaitable<void> chat_tts_task(Engine engine) {
  std::shared_ptr<ChatSpeech> speech = ChatSpeech::of(engine);
  for (;;) {
    const TaskSettings settings = read_settings(engine);
    if (!settings.on) {
      co_await speech->wake.notified();
      continue;
    }
    const bool muted = co_await speech_gates::alerts_muted(engine);
    if (muted) {
      co_await speech->wake.notified();
      continue;
    }
    ChatTtsNext next = speech->queue.lock()->next(speech->clock().now_ms(), settings.global_cooldown_s);
    if (std::holds_alternative<ChatTtsIdle>(next)) {
      co_await speech->wake.notified();
      continue;
    }
    if (const auto* wait = std::get_if<ChatTtsWait>(&next)) {
      co_await wait_woken_or(speech, wait->ms);
      continue;
    }
    co_await speak_one(engine, speech, std::get<ChatTtsHandOut>(std::move(next)));
  }
}

EngineTasks::Task chat_tts_task_slot() { return chat_tts_task; }

}  // namespace qv::engine
