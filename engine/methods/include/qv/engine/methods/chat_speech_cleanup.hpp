#pragma once
// What a moderation action asks of chat text-to-speech once a viewer is timed out or
// banned. Implementations are called on the async runtime from many tasks at once.
#include <boost/asio/awaitable.hpp>
#include <string>
#include <string_view>

#include "qv/core/events/platform.hpp"

namespace qv::engine {

class ChatSpeechCleanup {
 public:
  virtual ~ChatSpeechCleanup() = default;
  // Takes the viewer's chat speech out of the queues and stops it when it plays.
  virtual void stop_user_chat_tts(Platform platform, std::string_view user_id) = 0;
  // Deletes the viewer's texts waiting for approval; handles and reports its own failures.
  virtual boost::asio::awaitable<void> drop_pending_tts_for_user(Platform platform, std::string user_id) = 0;
};

}  // namespace qv::engine
