#include "qv/engine/speech/chat_speech_step.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <variant>

#include "qv/core/moderation/speech_policy.hpp"
#include "qv/engine/speech/chat_speech.hpp"
#include "qv/engine/speech/chat_tts_control.hpp"
#include "qv/engine/speech/pending_speech_list.hpp"
#include "qv/store/chat/pending_speech.hpp"
#include "qv/ulid.hpp"
#include "speech_gates.hpp"

namespace qv::engine {

namespace asio = boost::asio;

std::string chat_speech_sender_key(Platform platform, const Actor& sender) {
  std::string key(platform_name(platform));
  key += ':';
  if (sender.id) return key + *sender.id;
  if (sender.login) return key + *sender.login;
  return key + sender.display_name;
}

asio::awaitable<void> speak_chat_message(Engine engine, Event event) {
  const auto* chat = std::get_if<kinds::ChatMessage>(&event.kind);
  if (chat == nullptr) co_return;
  auto hub = ChatSpeech::of(engine);
  auto gate = co_await hub->gate.lock();
  if (co_await speech_gates::alerts_muted(engine)) co_return;

  moderation::ChatTtsDecision decision;
  std::uint64_t queue_limit = 0;
  std::uint32_t cooldown_s = 0;
  {
    auto state = engine.read_pipeline_state();
    decision = moderation::chat_tts_decision(state->bot.tts, state->bot.filters.words, event);
    queue_limit = state->bot.tts.chat.queue_limit;
    cooldown_s = state->bot.tts.chat.cooldown_s;
    if (speech_gates::tts_paused(*state)) co_return;
  }
  if (decision.outcome == moderation::SpeechVerdict::Outcome::Skip) co_return;

  const std::string sender_key = chat_speech_sender_key(event.platform, chat->actor);
  const std::int64_t now_ms = event.received_at;

  if (decision.outcome == moderation::SpeechVerdict::Outcome::Speak) {
    ChatTtsItem item{"chat-tts-" + new_ulid(), std::move(decision.text), event.id, event.source_id, chat->actor.id,
                     event.platform};
    (void)queue_chat_tts(engine, std::move(item), sender_key, queue_limit, cooldown_s, now_ms);
    co_return;
  }

  // Held for approval: not past the list's limit (0 counts as 1); a failed count goes on.
  auto count_job = [](store::Db& db) { return store::pending_chat_speech_count(db); };
  auto counted = co_await engine.with_db(std::move(count_job));
  if (counted && *counted >= std::max<std::uint64_t>(queue_limit, 1)) co_return;
  if (co_await speech_gates::alerts_muted(engine)) co_return;
  {
    auto state = engine.read_pipeline_state();
    if (!speech_gates::chat_speech_on(*state) || !state->bot.tts.hold_for_approval) co_return;
  }
  if (!hub->queue.lock()->allow_author(sender_key, cooldown_s, now_ms)) co_return;

  store::PendingSpeech row{new_ulid(), event.id, std::move(decision.text), now_ms,
                           std::string(platform_name(event.platform)), chat->actor.display_name, std::nullopt};
  auto save_job = [row = std::move(row)](store::Db& db) { return store::save_pending_speech(db, row); };
  auto saved = co_await engine.with_db(std::move(save_job));
  if (!saved) co_return;
  co_await publish_tts_pending(engine);
}

}  // namespace qv::engine
