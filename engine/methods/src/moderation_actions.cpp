#include "qv/engine/methods/moderation_actions.hpp"

#include <utility>
#include <variant>
#include <vector>

#include "qv/connector/connector.hpp"
#include "qv/core/bot/ban_list.hpp"
#include "qv/core/engage/ban_list_rules.hpp"
#include "qv/log.hpp"
#include "qv/store/chat/autoreplies.hpp"
#include "qv/store/read_queries.hpp"
#include "qv/store/viewers/viewer_writes.hpp"
#include "qv/time/wall.hpp"

namespace qv::engine {
namespace {

constexpr std::string_view kTarget = "quorvel_engine::actions";
constexpr std::string_view kTimeoutRange = "Timeouts are 1 second to 14 days.";
constexpr std::string_view kUnknownCommentCode = "facebook_comment_unknown";
constexpr std::string_view kUnknownCommentMessage = "Quorvel hasn't seen that comment on your Page.";
constexpr std::string_view kUnknownCommentHint = "Only comments that came in on your live video can be deleted here.";

ConnectorError not_connected(Platform platform) {
  return ConnectorError{std::string(platform_display_name(platform)), ConnectorError::NotConnected{}};
}

struct Target {
  Platform platform;
  std::string user_id;
};

// The viewer's identities on other platforms; none when the lookup fails or finds nobody.
std::vector<bot::LinkedAccount> linked_identities(store::Db& db, Platform platform, const std::string& user_id) {
  auto card = store::viewer_card(db, platform_name(platform), user_id);
  std::vector<bot::LinkedAccount> linked;
  if (!card) return linked;
  for (const auto& identity : card->identities) {
    const auto other = platform_from_name(identity.platform);
    if (!other || *other == platform) continue;
    linked.push_back({*other, identity.user_id});
  }
  return linked;
}

}  // namespace

ModerationActions::ModerationActions(Engine engine, std::shared_ptr<ChatSpeechCleanup> speech)
    : engine_(std::move(engine)), speech_(std::move(speech)) {}

boost::asio::awaitable<Result<void, EngineError>> ModerationActions::delete_message(Platform platform,
                                                                                    std::string message_id) {
  auto connector = engine_.connector(platform);
  if (!connector) co_return fail(EngineError(not_connected(platform)));
  if (platform == Platform::Facebook) {
    auto lookup = [message_id](store::Db& db) { return store::find_event_id(db, Platform::Facebook, message_id); };
    auto found = co_await engine_.with_db(std::move(lookup));
    if (!found) co_return fail(std::move(found.error()));
    if (!*found) {
      co_return fail(EngineError(EngineError::NotFoundDetail{kUnknownCommentCode, std::string(kUnknownCommentMessage),
                                                             std::string(kUnknownCommentHint)}));
    }
  }
  auto call = connector->delete_message(message_id);
  auto deleted = co_await std::move(call);
  if (!deleted) co_return fail(EngineError(std::move(deleted.error())));
  engine_.hide_message(platform, message_id);
  co_return Result<void, EngineError>();
}

boost::asio::awaitable<Result<void, EngineError>> ModerationActions::timeout_user(Platform platform,
                                                                                  std::string user_id,
                                                                                  std::uint32_t seconds,
                                                                                  std::optional<std::string> reason) {
  if (seconds < 1 || seconds > kMaxTimeoutSeconds) {
    co_return fail(EngineError(EngineError::Invalid{std::string(kTimeoutRange)}));
  }
  auto connector = engine_.connector(platform);
  if (!connector) co_return fail(EngineError(not_connected(platform)));
  auto call = connector->timeout_user(user_id, seconds, std::move(reason));
  auto done = co_await std::move(call);
  if (!done) co_return fail(EngineError(std::move(done.error())));
  auto cleanup = after_removal(platform, user_id);
  co_await std::move(cleanup);
  auto count = [platform, user_id](store::Db& db) { return store::count_timeout(db, platform, user_id); };
  auto counted = co_await engine_.with_db(std::move(count));
  if (!counted) log::warn(kTarget, "couldn't count a timeout", {{"err", counted.error().text()}});
  co_return Result<void, EngineError>();
}

boost::asio::awaitable<Result<BanOutcome, EngineError>> ModerationActions::ban_user(
    Platform platform, std::string user_id, std::string login, std::optional<std::string> display_name,
    std::optional<std::string> reason, bool everywhere) {
  bot::BanEntry entry;
  entry.platform = platform;
  entry.user_id = user_id;
  entry.display_name = display_name.value_or(login);
  entry.login = std::move(login);
  entry.reason = reason;
  entry.at = qv::now_ms();
  entry.everywhere = everywhere;
  if (everywhere) {
    auto lookup = [platform, user_id](store::Db& db) {
      return Result<std::vector<bot::LinkedAccount>, StoreError>(linked_identities(db, platform, user_id));
    };
    auto linked = co_await engine_.with_db(std::move(lookup));
    if (linked) entry.linked = std::move(*linked);
  }

  std::vector<Target> targets{{platform, user_id}};
  for (const auto& other : entry.linked) targets.push_back({other.platform, other.user_id});

  BanOutcome outcome;
  std::size_t unsupported = 0;
  for (const auto& target : targets) {
    auto connector = engine_.connector(target.platform);
    if (!connector) {
      outcome.failed.push_back({target.platform, not_connected(target.platform).text()});
      continue;
    }
    auto call = connector->ban_user(target.user_id, reason);
    auto banned = co_await std::move(call);
    if (!banned) {
      if (std::holds_alternative<ConnectorError::Unsupported>(banned.error().kind)) ++unsupported;
      outcome.failed.push_back({target.platform, banned.error().text()});
      continue;
    }
    outcome.banned.push_back(target.platform);
    auto cleanup = after_removal(target.platform, target.user_id);
    co_await std::move(cleanup);
  }
  // A platform that can't ban at all leaves nothing to record.
  if (outcome.banned.empty() && unsupported == outcome.failed.size()) co_return outcome;

  auto guard = co_await engine_.config_lock();
  bot::BanList list = engine_.read_pipeline_state()->bot.ban_list;
  engage::ban_list_add(list, std::move(entry));
  auto save = [list](store::Db& db) { return store::save_ban_list(db, list); };
  auto saved = co_await engine_.with_db(std::move(save));
  if (!saved) co_return fail(std::move(saved.error()));
  engine_.write_pipeline_state()->bot.ban_list = std::move(list);
  co_return outcome;
}

boost::asio::awaitable<Result<void, EngineError>> ModerationActions::unban_user(Platform platform,
                                                                                std::string user_id) {
  {
    auto guard = co_await engine_.config_lock();
    bot::BanList list = engine_.read_pipeline_state()->bot.ban_list;
    engage::ban_list_remove(list, platform, user_id);
    auto save = [list](store::Db& db) { return store::save_ban_list(db, list); };
    auto saved = co_await engine_.with_db(std::move(save));
    if (!saved) co_return fail(std::move(saved.error()));
    engine_.write_pipeline_state()->bot.ban_list = std::move(list);
  }
  auto connector = engine_.connector(platform);
  if (!connector) co_return Result<void, EngineError>();
  auto call = connector->unban_user(user_id);
  auto lifted = co_await std::move(call);
  if (!lifted) co_return fail(EngineError(std::move(lifted.error())));
  co_return Result<void, EngineError>();
}

boost::asio::awaitable<void> ModerationActions::after_removal(Platform platform, std::string user_id) {
  engine_.unhighlight_removed_message(platform, user_id);
  if (!speech_) co_return;
  speech_->stop_user_chat_tts(platform, user_id);
  auto drop = speech_->drop_pending_tts_for_user(platform, std::move(user_id));
  co_await std::move(drop);
}

}  // namespace qv::engine
