#pragma once
// The engine's operations on the chat TTS queue: queueing a message, stopping all chat
// speech or one viewer's, the "tts_stop" frame, and the audio that pruning must keep.
// Any thread; none of them waits.
#include <cstdint>
#include <string_view>
#include <vector>

#include "qv/core/events/platform.hpp"
#include "qv/engine/engine.hpp"
#include "qv/engine/speech/chat_tts_queue.hpp"

namespace qv::engine {

// Queues the item (ChatTtsQueue::push) and wakes the chat speech task when it was queued.
[[nodiscard]] ChatTtsPush queue_chat_tts(const Engine& engine, ChatTtsItem item, std::string_view sender_key,
                                         std::uint64_t queue_limit, std::uint32_t cooldown_s, std::int64_t now_ms);
// Makes the chat speech task look again (unmuting, settings changed).
void wake_chat_tts(const Engine& engine);
// Drops every waiting item, stops the ones handed out, wakes the task, and sends
// "tts_stop" with no ids.
void stop_chat_tts(const Engine& engine);
// Drops and stops that viewer's chat speech; "tts_stop" with the stopped ids, when any.
void stop_user_chat_tts(const Engine& engine, Platform platform, std::string_view user_id);
// The numbered "tts_stop" frame to the overlays: {"ids":[…]}, or {} without ids.
void publish_tts_stop(const Engine& engine, const std::vector<std::string>& ids);
// Audio of the last chat items spoken, oldest first.
[[nodiscard]] std::vector<std::string> recent_tts_audio(const Engine& engine);

}  // namespace qv::engine
