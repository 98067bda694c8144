#pragma once
// The chat message pinned on screen, as the API and overlay snapshots show it (a value
// tree, keys in byte order). Plain data.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/core/events/actor.hpp"
#include "qv/core/events/content.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/json/read.hpp"

namespace qv::bot {

struct PinnedMessage {
  std::string id;
  std::string event_id;                  // the stored event of the message
  std::optional<std::string> source_id;  // the platform's own id of the message
  Platform platform = Platform::Twitch;
  Actor actor;
  Content content;
  bool is_action = false;  // a /me message
  std::int64_t pinned_at = 0;
  std::optional<std::int64_t> expires_at;  // none: stays until removed

  friend bool operator==(const PinnedMessage&, const PinnedMessage&) = default;
};
QV_JSON_RECORD(PinnedMessage,
               field("id", &Self::id),
               field("event_id", &Self::event_id),
               field("source_id", &Self::source_id),
               field("platform", &Self::platform),
               field("actor", &Self::actor),
               field("content", &Self::content),
               field("is_action", &Self::is_action),
               field("pinned_at", &Self::pinned_at),
               field("expires_at", &Self::expires_at))

[[nodiscard]] json::Value serialize_pinned_message(const PinnedMessage& pin);

}  // namespace qv::bot
