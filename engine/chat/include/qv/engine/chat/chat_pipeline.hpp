#pragma once
// The chat half of the event pipeline: everything one chat message triggers, in a fixed
// order (viewer record, welcome classification, tallies, ban list, filter and panic
// rule, moderation, votes, giveaway entries, then commands or auto-replies). Platform
// calls are started detached; store work runs on the blocking pool. Runs on the
// pipeline task only, one message at a time.
#include <string>

#include <boost/asio/awaitable.hpp>

#include "qv/core/events/actor.hpp"
#include "qv/core/events/event.hpp"
#include "qv/engine/chat/chat_outcome.hpp"

namespace qv::engine {

class ChatHost;

inline constexpr std::string_view kPanicHoldReason = "first message during panic mode";
inline constexpr std::string_view kBanListReason = "on the Quorvel ban list";

// Writes the welcome classification into `intake.chatter`.
[[nodiscard]] boost::asio::awaitable<ChatOutcome> chat_message_pipeline(ChatHost& host, const Event& event,
                                                                        IntakeState& intake);

// A "!" message that passed moderation and that the bot may answer.
[[nodiscard]] boost::asio::awaitable<void> route_chat_command(ChatHost& host, const Event& event,
                                                              const Actor& sender, std::string text);

// A message no command claimed; ends with the smart-question offer when nothing was sent.
[[nodiscard]] boost::asio::awaitable<void> run_auto_replies(ChatHost& host, const Event& event);

}  // namespace qv::engine
