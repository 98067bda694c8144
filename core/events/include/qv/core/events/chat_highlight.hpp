#pragma once
// The pinned chat message overlays show large for a while, as live and overlay frames
// carry it (value trees, keys in byte order). Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/core/events/actor.hpp"
#include "qv/core/events/content.hpp"
#include "qv/core/events/event.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv {

struct ChatHighlight {
  std::string id;
  std::string event_id;                  // the stored chat event
  std::optional<std::string> source_id;  // the message's id on its platform
  Platform platform = Platform::Twitch;
  Actor actor;
  HighlightContent content;
  bool is_action = false;
  std::int64_t pinned_at = 0;              // Unix ms
  std::optional<std::int64_t> expires_at;  // none: no time limit

  // The highlight of a chat-message event, its content copied whole. Any other kind
  // gives kNotChatMessage, the text the highlight route answers with.
  [[nodiscard]] static Result<ChatHighlight, std::string> from_event(std::string id, const Event& event,
                                                                     std::int64_t pinned_at,
                                                                     std::optional<std::int64_t> expires_at);
  static constexpr std::string_view kNotChatMessage = "Only chat messages can be highlighted on stream.";

  friend bool operator==(const ChatHighlight&, const ChatHighlight&) = default;
};
QV_JSON_RECORD(ChatHighlight, field("id", &Self::id), field("event_id", &Self::event_id),
               field("source_id", &Self::source_id), field("platform", &Self::platform),
               field("actor", &Self::actor), field("content", &Self::content), field("is_action", &Self::is_action),
               field("pinned_at", &Self::pinned_at), field("expires_at", &Self::expires_at))

// The highlight's value tree, or null when nothing is highlighted.
[[nodiscard]] json::Value chat_highlight_to_value(const std::optional<ChatHighlight>& h);
// {"highlight": ...}: the data of the overlay "chat_highlight" frame.
[[nodiscard]] json::Value chat_highlight_overlay_data(const std::optional<ChatHighlight>& h);
// {"chat_highlight": ...}: the data of the live "state" frame.
[[nodiscard]] json::Value chat_highlight_state_data(const std::optional<ChatHighlight>& h);

}  // namespace qv
