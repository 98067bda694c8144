#include "qv/engine/chat/chat_host.hpp"

#include "qv/engine/chat/chat_state.hpp"
#include "qv/time/wall.hpp"

namespace qv::engine {

namespace asio = boost::asio;

std::int64_t ChatHost::now_ms() { return qv::now_ms(); }
bool ChatHost::first_sighting(const Event& event, std::int64_t now_ms) {
  return chat_state()->first_sighting(event, now_ms);
}

asio::awaitable<void> ChatHost::handle_unstored(Event&) { co_return; }
asio::awaitable<bool> ChatHost::admit_before_store(const Event&) { co_return true; }
void ChatHost::note_platform_event(Platform, std::int64_t) {}
asio::awaitable<void> ChatHost::kind_followups(Event&) { co_return; }
void ChatHost::record_history(const Event&, const std::optional<ChatterKind>&) {}
asio::awaitable<void> ChatHost::alert_pipeline(const Event&) { co_return; }
asio::awaitable<void> ChatHost::speak_chat(const Event&) { co_return; }
void ChatHost::hand_to_automations(const Event&) {}
asio::awaitable<void> ChatHost::chat_followups(const Event&) { co_return; }
void ChatHost::note_session(const Event&) {}
void ChatHost::note_loyalty_chatter(const Event&) {}
void ChatHost::offer_smart_moderation(const Event&) {}
void ChatHost::welcome_chatter(const Event&, const ChatterKind&) {}
void ChatHost::offer_smart_question(const Event&) {}
asio::awaitable<StreamInfoText> ChatHost::stream_info() { co_return StreamInfoText{}; }
void ChatHost::start_studio_task(const StudioChatRequest&) {}
void ChatHost::start_game_title_command(const Event&, const BuiltinRequest&) {}
asio::awaitable<std::optional<std::string>> ChatHost::answer_builtin_command(const Event&, const BuiltinRequest&) {
  co_return std::nullopt;
}
asio::awaitable<void> ChatHost::refresh_labels() { co_return; }

}  // namespace qv::engine
