#include "qv/engine/speech/chat_tts_control.hpp"

#include <string>
#include <utility>

#include "qv/engine/frames/frame_builders.hpp"
#include "qv/engine/speech/chat_speech.hpp"
#include "qv/json/value.hpp"

namespace qv::engine {

ChatTtsPush queue_chat_tts(const Engine& engine, ChatTtsItem item, std::string_view sender_key,
                           std::uint64_t queue_limit, std::uint32_t cooldown_s, std::int64_t now_ms) {
  auto speech = ChatSpeech::of(engine);
  const ChatTtsPush pushed = speech->queue.lock()->push(std::move(item), sender_key, queue_limit, cooldown_s, now_ms);
  if (pushed == ChatTtsPush::Queued) speech->wake.notify_one();
  return pushed;
}

void wake_chat_tts(const Engine& engine) { ChatSpeech::of(engine)->wake.notify_one(); }

void stop_chat_tts(const Engine& engine) {
  auto speech = ChatSpeech::of(engine);
  speech->queue.lock()->stop_all();
  speech->wake.notify_one();
  publish_tts_stop(engine, {});
}

void stop_user_chat_tts(const Engine& engine, Platform platform, std::string_view user_id) {
  auto speech = ChatSpeech::of(engine);
  auto queue = speech->queue.lock();
  const std::vector<std::string> ids = queue->stop_user(platform, user_id, speech->clock().now_ms());
  // Sent under the queue's mutex so it can't overtake a later queue change's frame.
  if (!ids.empty()) publish_tts_stop(engine, ids);
}

void publish_tts_stop(const Engine& engine, const std::vector<std::string>& ids) {
  json::Object data;
  if (!ids.empty()) {
    json::Array list;
    for (const std::string& id : ids) list.emplace_back(id);
    data.emplace("ids", json::Value(std::move(list)));
  }
  const std::uint64_t seq = engine.next_seq();
  engine.publish(LiveFrame{target::All{}, frame(seq, "tts_stop", json::Value(std::move(data))), seq});
}

std::vector<std::string> recent_tts_audio(const Engine& engine) {
  return ChatSpeech::of(engine)->queue.lock()->recent_audio();
}

}  // namespace qv::engine
