#pragma once
// A platform deleted a message, cleared a user's messages or banned a user: every place
// that shows or speaks that chat forgets it, then clients get a "delete_message" or
// "delete_user" frame. Runs on the pipeline task; store work on the blocking pool.
#include <string_view>

#include <boost/asio/awaitable.hpp>

#include "qv/core/events/actor.hpp"
#include "qv/core/events/event.hpp"
#include "qv/engine/engine.hpp"
#include "qv/engine/intake/followup_context.hpp"

namespace qv::engine {

[[nodiscard]] boost::asio::awaitable<void> message_deleted(FollowupContext context, Event event);
// For UserMessagesCleared and Ban.
[[nodiscard]] boost::asio::awaitable<void> user_messages_cleared(FollowupContext context, Event event, Actor target);

// Clears the chat highlight (and sends the empty one) when it shows a message of
// `user` on `platform`: matched by id, or by login ignoring ASCII case when either id
// is missing. Any thread.
void unhighlight_user(const Engine& engine, Platform platform, const Actor& user);

}  // namespace qv::engine
