#pragma once
// The moderator's actions on a platform's chat: delete a message, time a viewer out,
// ban and unban. Each calls the platform's connector, then brings the program's own
// state in line (highlight, chat speech, stored events, timeout count, ban list).
// Coroutines on the async runtime; keep the object alive while a call runs. Bans and
// unbans hold the configuration lock around the ban-list save.
#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "qv/core/events/platform.hpp"
#include "qv/engine/engine.hpp"
#include "qv/engine/methods/ban_outcome.hpp"
#include "qv/engine/methods/chat_speech_cleanup.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"

namespace qv::engine {

class ModerationActions {
 public:
  static constexpr std::uint32_t kMaxTimeoutSeconds = 1'209'600;  // 14 days

  ModerationActions(Engine engine, std::shared_ptr<ChatSpeechCleanup> speech);

  // Facebook comments must be stored events first (404 facebook_comment_unknown).
  [[nodiscard]] boost::asio::awaitable<Result<void, EngineError>> delete_message(Platform platform,
                                                                                 std::string message_id);
  // 1 s to 14 days; the count of timeouts is kept best-effort.
  [[nodiscard]] boost::asio::awaitable<Result<void, EngineError>> timeout_user(Platform platform, std::string user_id,
                                                                               std::uint32_t seconds,
                                                                               std::optional<std::string> reason);
  // Bans on the platform (and the viewer's other platforms when `everywhere`), then
  // records the ban locally unless every platform said it can't ban.
  [[nodiscard]] boost::asio::awaitable<Result<BanOutcome, EngineError>> ban_user(
      Platform platform, std::string user_id, std::string login, std::optional<std::string> display_name,
      std::optional<std::string> reason, bool everywhere);
  // Lifts the local ban first, then the platform's; only that platform is called.
  [[nodiscard]] boost::asio::awaitable<Result<void, EngineError>> unban_user(Platform platform, std::string user_id);

 private:
  boost::asio::awaitable<void> after_removal(Platform platform, std::string user_id);

  Engine engine_;
  std::shared_ptr<ChatSpeechCleanup> speech_;
};

}  // namespace qv::engine
