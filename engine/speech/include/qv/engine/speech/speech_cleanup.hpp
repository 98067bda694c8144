#pragma once
// What a ban or a time-out does to chat speech: the viewer's queued and playing speech is
// stopped, and their chat texts waiting for approval are deleted. When that deletion
// fails the viewer stays blocked for approval, the user gets a notice, and a background
// task tries again three times, 250 ms apart. Runtime tasks; any number at once.
#include <boost/asio/awaitable.hpp>
#include <chrono>
#include <string>
#include <string_view>

#include "qv/core/events/platform.hpp"
#include "qv/engine/engine.hpp"
#include "qv/engine/methods/chat_speech_cleanup.hpp"

namespace qv::engine {

inline constexpr std::string_view kCleanupFailedNotice = "Couldn't clear held chat TTS for moderated user";
inline constexpr std::string_view kCleanupFailedDetail =
    "Pending approval items for that user are blocked and cleanup will retry automatically.";
inline constexpr int kCleanupRetries = 3;
inline constexpr std::chrono::milliseconds kCleanupRetryDelay{250};

// Never fails outwardly; an empty user id does nothing.
[[nodiscard]] boost::asio::awaitable<void> drop_pending_tts_for_user(Engine engine, Platform platform,
                                                                     std::string user_id);
// The background retries after a failed deletion; silent.
[[nodiscard]] boost::asio::awaitable<void> retry_pending_tts_cleanup(Engine engine, Platform platform,
                                                                     std::string user_id);

// ChatSpeechCleanup over one engine, for the moderation actions. Does nothing once the
// engine is gone.
class EngineChatSpeechCleanup final : public ChatSpeechCleanup {
 public:
  explicit EngineChatSpeechCleanup(const Engine& engine) : engine_(engine) {}

  void stop_user_chat_tts(Platform platform, std::string_view user_id) override;
  boost::asio::awaitable<void> drop_pending_tts_for_user(Platform platform, std::string user_id) override;

 private:
  WeakEngine engine_;
};

}  // namespace qv::engine
