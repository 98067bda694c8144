#include "qv/engine/features/platform_actions.hpp"

#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>

#include "qv/engine/frames/frame_builders.hpp"
#include "qv/engine/frames/notice.hpp"
#include "qv/log.hpp"

namespace qv::engine {

namespace {

constexpr std::string_view kLogTarget = "quorvel_engine::actions";

boost::asio::awaitable<Result<void, ConnectorError>> call_delete(std::shared_ptr<PlatformActionTarget> c,
                                                                 std::string id) {
  co_return co_await c->delete_message(std::move(id));
}

boost::asio::awaitable<Result<void, ConnectorError>> call_ban(std::shared_ptr<PlatformActionTarget> c,
                                                              std::string user_id, std::string reason) {
  co_return co_await c->ban_user(std::move(user_id), std::move(reason));
}

boost::asio::awaitable<Result<void, ConnectorError>> call_send(std::shared_ptr<PlatformActionTarget> c,
                                                               std::string text, std::optional<std::string> reply_to) {
  co_return co_await c->send_chat(std::move(text), std::move(reply_to));
}

void spawn(boost::asio::any_io_executor ex, Platform platform, std::string_view label, PlatformCall call,
           PublishText publish_text) {
  boost::asio::co_spawn(std::move(ex),
                        run_platform_action(platform, std::string(label), std::move(call), std::move(publish_text)),
                        boost::asio::detached);
}

}  // namespace

boost::asio::awaitable<void> run_platform_action(Platform platform, std::string label, PlatformCall call,
                                                 PublishText publish_text) {
  auto done = co_await call();
  if (done) co_return;
  const std::string err = done.error().text();
  log::warn(kLogTarget, "platform action failed", {{"what", label}, {"err", err}});
  Notice notice;
  notice.level = NoticeLevel::Warn;
  notice.message = std::string(platform_display_name(platform)) + ": couldn't " + label;
  notice.detail = err;
  if (publish_text) publish_text(frame_notice(notice));
}

void spawn_delete_message(boost::asio::any_io_executor ex, std::shared_ptr<PlatformActionTarget> connector,
                          Platform platform, std::string message_id, PublishText publish_text) {
  if (!connector) return;
  PlatformCall call = [c = std::move(connector), id = std::move(message_id)]() { return call_delete(c, id); };
  spawn(std::move(ex), platform, kDeleteMessageLabel, std::move(call), std::move(publish_text));
}

void spawn_ban_user(boost::asio::any_io_executor ex, std::shared_ptr<PlatformActionTarget> connector,
                    Platform platform, std::string user_id, std::string reason, PublishText publish_text) {
  if (!connector) return;
  PlatformCall call = [c = std::move(connector), u = std::move(user_id), r = std::move(reason)]() {
    return call_ban(c, u, r);
  };
  spawn(std::move(ex), platform, kBanUserLabel, std::move(call), std::move(publish_text));
}

void spawn_giveaway_reply(boost::asio::any_io_executor ex, std::shared_ptr<PlatformActionTarget> connector,
                          Platform platform, std::string text, std::optional<std::string> reply_to,
                          PublishText publish_text) {
  if (!connector) return;
  PlatformCall call = [c = std::move(connector), t = std::move(text), r = std::move(reply_to)]() {
    return call_send(c, t, r);
  };
  spawn(std::move(ex), platform, kGiveawayReplyLabel, std::move(call), std::move(publish_text));
}

}  // namespace qv::engine
