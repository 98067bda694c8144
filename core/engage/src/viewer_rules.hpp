#pragma once
// Who may enter giveaways and earn loyalty bonuses: a real, identified viewer who is not
// the streamer and not a bot.
#include "qv/core/chat/chat_command.hpp"
#include "qv/core/events/actor.hpp"

namespace qv::engage {

[[nodiscard]] inline bool may_be_credited(const Actor& viewer) {
  if (!viewer.id || viewer.anonymous) return false;
  if ((viewer.roles & (roles::BROADCASTER | roles::BOT)) != 0) return false;
  const std::string& login = viewer.login ? *viewer.login : viewer.display_name;
  return !chat::is_known_bot(login) && !chat::is_known_bot(viewer.display_name);
}

}  // namespace qv::engage
