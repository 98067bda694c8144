#include "qv/core/events/chat_highlight.hpp"

namespace qv {
namespace {

json::Value wrap(std::string key, const std::optional<ChatHighlight>& h) {
  json::Object o;
  o.insert_or_assign(std::move(key), chat_highlight_to_value(h));
  return json::Value(std::move(o));
}

}  // namespace

Result<ChatHighlight, std::string> ChatHighlight::from_event(std::string id, const Event& event,
                                                             std::int64_t pinned_at,
                                                             std::optional<std::int64_t> expires_at) {
  const auto* message = std::get_if<kinds::ChatMessage>(&event.kind);
  if (message == nullptr) return fail(std::string(kNotChatMessage));
  return ChatHighlight{std::move(id), event.id,        event.source_id, event.platform, message->actor,
                       message->content, message->is_action, pinned_at,   expires_at};
}

json::Value chat_highlight_to_value(const std::optional<ChatHighlight>& h) {
  if (!h) return json::Value();
  return json::to_value(*h);
}

json::Value chat_highlight_overlay_data(const std::optional<ChatHighlight>& h) { return wrap("highlight", h); }

json::Value chat_highlight_state_data(const std::optional<ChatHighlight>& h) { return wrap("chat_highlight", h); }

}  // namespace qv
