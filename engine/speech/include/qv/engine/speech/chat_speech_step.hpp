#pragma once
// The chat pipeline's speech step for one broadcast chat message: queued to be read
// aloud now, parked on the approval list, or left alone. Serialised with every other
// change of whether chat may speak by the hub's gate. Runtime tasks.
#include <string>

#include <boost/asio/awaitable.hpp>

#include "qv/core/events/actor.hpp"
#include "qv/core/events/event.hpp"
#include "qv/engine/engine.hpp"

namespace qv::engine {

// "{platform}:" and the sender's user id, else login, else display name.
[[nodiscard]] std::string chat_speech_sender_key(Platform platform, const Actor& sender);

// Store failures end the step without a word; a message that isn't chat is ignored.
[[nodiscard]] boost::asio::awaitable<void> speak_chat_message(Engine engine, Event event);

}  // namespace qv::engine
