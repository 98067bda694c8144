#include "qv/engine/intake/chat_removal.hpp"

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "qv/engine/frames/frame_builders.hpp"
#include "qv/json/value.hpp"
#include "qv/store/chat/pending_speech.hpp"
#include "qv/store/read_queries.hpp"
#include "qv/text/ascii_case.hpp"

namespace qv::engine {

namespace asio = boost::asio;

namespace {

// The stored chat event of the message, with its approval items deleted.
Result<std::optional<std::string>, StoreError> forget_stored_message(store::Db& db, Platform platform,
                                                                     const std::string& message_id) {
  auto event_id = QV_TRY(store::find_event_id(db, platform, message_id));
  if (!event_id) return std::optional<std::string>();
  QV_TRY(store::drop_pending_speech_of_event(db, *event_id));
  return event_id;
}

bool same_user(const Actor& shown, const Actor& user) {
  if (shown.id && user.id) return *shown.id == *user.id;
  if (!shown.login || !user.login) return false;
  return ascii_iequal(*shown.login, *user.login);
}

void publish_to_chat(const Engine& engine, const Event& event, std::string_view type, const json::Value& data) {
  engine.publish(LiveFrame{target::Chat{}, frame(event.seq, type, data), event.seq});
}

}  // namespace

void unhighlight_user(const Engine& engine, Platform platform, const Actor& user) {
  {
    auto highlight = engine.state().chat_highlight.lock();
    if (!*highlight) return;
    const ChatHighlight& shown = **highlight;
    if (shown.platform != platform || !same_user(shown.actor, user)) return;
    highlight->reset();
  }
  engine.publish_chat_highlight(std::nullopt);
}

asio::awaitable<void> message_deleted(FollowupContext context, Event event) {
  const auto* deleted = std::get_if<kinds::MessageDeleted>(&event.kind);
  if (deleted == nullptr) co_return;
  const Platform platform = event.platform;
  const std::string message_id = deleted->message_id;
  context.engine.hide_message(platform, message_id);
  context.services->drop_queued_chat_tts(platform, message_id, std::nullopt);
  auto job = [platform, message_id](store::Db& db) { return forget_stored_message(db, platform, message_id); };
  auto found = co_await context.engine.with_db(std::move(job));
  if (found && *found) {
    const std::string event_id = **found;
    co_await context.services->remove_event_alerts(event_id);
    co_await context.services->publish_tts_pending();
    context.services->drop_queued_chat_tts(platform, message_id, event_id);
  }
  json::Value data;
  data.set("platform", platform_name(platform));
  data.set("message_id", message_id);
  publish_to_chat(context.engine, event, "delete_message", data);
}

asio::awaitable<void> user_messages_cleared(FollowupContext context, Event event, Actor target) {
  const Platform platform = event.platform;
  if (target.id) {
    const std::string user_id = *target.id;
    context.engine.hide_user_messages(platform, user_id);
    context.services->drop_queued_chat_tts_for_user(platform, user_id);
    co_await context.services->drop_pending_tts_for_user(platform, user_id);
  }
  unhighlight_user(context.engine, platform, target);
  json::Value data;
  data.set("platform", platform_name(platform));
  data.set("user_id", target.id ? json::Value(*target.id) : json::Value(nullptr));
  publish_to_chat(context.engine, event, "delete_user", data);
}

}  // namespace qv::engine
