#include "qv/engine/speech/speech_approval.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

#include "qv/engine/speech/chat_speech.hpp"
#include "qv/engine/speech/pending_speech_list.hpp"
#include "qv/store/chat/pending_speech.hpp"
#include "qv/store/events/event_log.hpp"
#include "speech_frames.hpp"
#include "speech_gates.hpp"

namespace qv::engine {
namespace {

EngineError not_found() { return EngineError::NotFound{std::string(kPendingTtsThing)}; }
EngineError conflict(std::string_view message) { return EngineError::Conflict{std::string(message)}; }

boost::asio::awaitable<Result<std::optional<store::PendingSpeech>, EngineError>> take_item(Engine engine,
                                                                                           std::string id) {
  auto job = [id = std::move(id)](store::Db& db) { return store::take_pending_speech(db, id); };
  return engine.with_db(std::move(job));
}

boost::asio::awaitable<Result<void, EngineError>> reject(Engine engine, std::string id) {
  auto taken = co_await take_item(engine, std::move(id));
  if (!taken) co_return fail(std::move(taken.error()));
  if (!*taken) co_return fail(not_found());
  co_await publish_tts_pending(engine);
  co_return Result<void, EngineError>();
}

// An alert's text, or one whose event is gone: spoken as it stands, muted or not.
boost::asio::awaitable<Result<void, EngineError>> approve_direct(Engine engine, std::string id) {
  auto taken = co_await take_item(engine, std::move(id));
  if (!taken) co_return fail(std::move(taken.error()));
  if (!*taken) co_return fail(not_found());
  const store::PendingSpeech item = std::move(**taken);

  std::shared_ptr<ChatSpeech> speech = ChatSpeech::of(engine);
  std::shared_ptr<SpeechSynth> synth = speech->synth();
  synth->note_spoken_text(item.text, speech->clock().now_ms());
  std::optional<SpokenAudio> audio = co_await synth->speak_cloud(std::nullopt, item.text);
  std::optional<std::string> media;
  if (audio) media = audio->media_id;
  engine.publish(speech_frames::tts_frame(engine.next_seq(), item.id, item.text, media));
  co_await publish_tts_pending(engine);
  co_return Result<void, EngineError>();
}

// True when the author still waits for the removal of their held texts. Retries that
// removal; the answer is then Conflict while it fails, NotFound once it worked.
boost::asio::awaitable<std::optional<EngineError>> blocked_author(Engine engine, ChatSpeech& speech, Platform platform,
                                                                  std::string user_id) {
  if (user_id.empty()) co_return std::nullopt;
  const std::pair<Platform, std::string> key{platform, user_id};
  if (!speech.cleanup_blocked.lock()->contains(key)) co_return std::nullopt;

  auto job = [platform, user_id](store::Db& db) { return store::drop_pending_speech_of_user(db, platform, user_id); };
  auto dropped = co_await engine.with_db(std::move(job));
  if (!dropped) co_return conflict(kCleanupRetryingMessage);
  speech.cleanup_blocked.lock()->erase(key);
  if (*dropped >= 1) co_await publish_tts_pending(engine);
  co_return not_found();
}

boost::asio::awaitable<Result<void, EngineError>> approve_chat(Engine engine, store::PendingSpeech row, Event event) {
  const auto& chat = std::get<kinds::ChatMessage>(event.kind);
  std::shared_ptr<ChatSpeech> speech = ChatSpeech::of(engine);

  std::optional<EngineError> refused =
      co_await blocked_author(engine, *speech, event.platform, chat.actor.id.value_or(std::string()));
  if (refused) co_return fail(std::move(*refused));

  // The gate keeps panic mode, muting and the intake from switching speech between the
  // check and the hold.
  rt::AsyncMutexGuard gate = co_await speech->gate.lock();
  const bool muted = co_await speech_gates::alerts_muted(engine);
  const bool on = speech_gates::chat_speech_on(*engine.read_pipeline_state());
  if (muted || !on) co_return fail(conflict(kChatTtsOffMessage));

  auto taken = co_await take_item(engine, row.id);
  if (!taken) co_return fail(std::move(taken.error()));
  if (!*taken) co_return fail(not_found());
  const store::PendingSpeech item = std::move(**taken);

  ChatTtsItem held{item.id, item.text, item.event_id, event.source_id, chat.actor.id, event.platform};
  const std::uint64_t number = speech->queue.lock()->hold(std::move(held));
  gate.unlock();

  co_await publish_tts_pending(engine);

  std::optional<std::string> voice = engine.read_pipeline_state()->bot.tts.voice;
  std::shared_ptr<SpeechSynth> synth = speech->synth();
  std::optional<SpokenAudio> audio = co_await synth->synthesize_speech(std::move(voice), item.text);

  ChatTtsResolved resolved;
  bool allowed = false;
  {
    auto alerts = co_await engine.state().alert_queue.lock();
    auto state = engine.read_pipeline_state();
    auto queue = speech->queue.lock();
    allowed = !alerts->muted && speech_gates::chat_speech_on(*state);
    std::optional<std::string> kept;
    if (allowed && audio) kept = audio->media_id;
    const std::int64_t length = audio ? static_cast<std::int64_t>(audio->length_ms) : 0;
    resolved = queue->resolve(number, kept, allowed, speech->clock().now_ms(), length);
    if (resolved.spoken && allowed) {
      synth->note_spoken_text(item.text, speech->clock().now_ms());
      engine.publish(speech_frames::tts_frame(engine.next_seq(), item.id, item.text, kept));
    }
  }
  if (resolved.expired_audio) co_await speech_frames::delete_media_quietly(engine, *resolved.expired_audio);
  if ((!resolved.spoken || !allowed) && audio) co_await speech_frames::delete_media_quietly(engine, audio->media_id);
  co_return Result<void, EngineError>();
}

boost::asio::awaitable<Result<void, EngineError>> approve(Engine engine, std::string id) {
  auto item_job = [id](store::Db& db) { return store::pending_speech_item(db, id); };
  auto found = co_await engine.with_db(std::move(item_job));
  if (!found) co_return fail(std::move(found.error()));
  if (!*found) co_return fail(not_found());
  store::PendingSpeech row = std::move(**found);

  auto event_job = [event_id = row.event_id](store::Db& db) { return store::event_by_id(db, event_id); };
  auto loaded = co_await engine.with_db(std::move(event_job));
  // A failed lookup counts as a missing event.
  if (loaded && *loaded && std::holds_alternative<kinds::ChatMessage>((*loaded)->kind)) {
    co_return co_await approve_chat(engine, std::move(row), std::move(**loaded));
  }
  co_return co_await approve_direct(engine, std::move(id));
}

}  // namespace

boost::asio::awaitable<Result<void, EngineError>> resolve_pending_tts(Engine engine, std::string id, bool approve_it) {
  if (!approve_it) co_return co_await reject(std::move(engine), std::move(id));
  co_return co_await approve(std::move(engine), std::move(id));
}

}  // namespace qv::engine
