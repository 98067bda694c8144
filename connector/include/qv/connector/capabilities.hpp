#pragma once
// What a platform lets the program do in its chat: the chat modes it can set and whether
// it offers time-outs, bans and message deletion. A plain value; any thread.
#include <vector>

#include "qv/core/events/event_enums.hpp"

namespace qv {

struct ConnectorCapabilities {
  std::vector<ChatMode> chat_modes;  // in the order the platform offers them
  bool can_timeout = false;
  bool can_ban = false;
  bool can_delete = false;

  friend bool operator==(const ConnectorCapabilities&, const ConnectorCapabilities&) = default;
};

}  // namespace qv
