#pragma once
// Platform calls the chat pipeline asks for but must not wait for: deleting a message,
// banning someone, answering a giveaway entry. Each runs on a task of its own; a failure
// is logged and shown once as a warn notice, never retried.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>

#include "qv/core/events/platform.hpp"
#include "qv/engine/frames/frame_text.hpp"
#include "qv/errors/connector_error.hpp"
#include "qv/result.hpp"

namespace qv::engine {

inline constexpr std::string_view kDeleteMessageLabel = "delete a message";
inline constexpr std::string_view kBanUserLabel = "ban someone";
inline constexpr std::string_view kGiveawayReplyLabel = "answer a giveaway entry";

// The connector calls these actions make. The engine adapts its connector to it.
class PlatformActionTarget {
 public:
  virtual ~PlatformActionTarget() = default;
  virtual boost::asio::awaitable<Result<void, ConnectorError>> delete_message(std::string message_id) = 0;
  virtual boost::asio::awaitable<Result<void, ConnectorError>> ban_user(std::string user_id, std::string reason) = 0;
  virtual boost::asio::awaitable<Result<void, ConnectorError>> send_chat(std::string text,
                                                                          std::optional<std::string> reply_to) = 0;
};

using PlatformCall = std::function<boost::asio::awaitable<Result<void, ConnectorError>>()>;
// Sends an unnumbered text frame to the live sockets (FrameHub::publish_text).
using PublishText = std::function<void(FrameText)>;

// Awaits the call; a failure logs "platform action failed" and publishes a warn notice
// "{platform}: couldn't {label}" with the error as its detail.
boost::asio::awaitable<void> run_platform_action(Platform platform, std::string label, PlatformCall call,
                                                 PublishText publish_text);

// Each starts run_platform_action on `ex` and returns at once. No connector (null):
// nothing happens and nothing is logged.
void spawn_delete_message(boost::asio::any_io_executor ex, std::shared_ptr<PlatformActionTarget> connector,
                          Platform platform, std::string message_id, PublishText publish_text);
void spawn_ban_user(boost::asio::any_io_executor ex, std::shared_ptr<PlatformActionTarget> connector,
                    Platform platform, std::string user_id, std::string reason, PublishText publish_text);
void spawn_giveaway_reply(boost::asio::any_io_executor ex, std::shared_ptr<PlatformActionTarget> connector,
                          Platform platform, std::string text, std::optional<std::string> reply_to,
                          PublishText publish_text);

}  // namespace qv::engine
