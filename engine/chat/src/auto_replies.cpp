#include <algorithm>

#include "chat_steps.hpp"
#include "qv/core/chat/autoreply.hpp"
#include "qv/core/chat/bot_defaults.hpp"
#include "qv/core/chat/chat_command.hpp"
#include "qv/engine/chat/chat_host.hpp"
#include "qv/engine/chat/chat_pipeline.hpp"
#include "qv/engine/chat/chat_state.hpp"
#include "qv/log.hpp"

namespace qv::engine {

namespace asio = boost::asio;
using namespace chat_steps;

namespace {

bool is_bot_or_self(ChatState& state, const ChatSettings& settings, Platform platform, const Actor& sender,
                    std::string_view text, std::int64_t now_ms) {
  if ((sender.roles & (roles::BOT | roles::BROADCASTER)) != 0) return true;
  if (sender.login && chat::is_known_bot(*sender.login)) return true;
  if (chat::is_known_bot(sender.display_name)) return true;
  if (sender.id && settings.own_accounts.contains({platform, *sender.id})) return true;
  std::lock_guard lock(state.recent_bot_mutex);
  return state.recent_bot.is_echo(text, platform, now_ms);
}

// Whether an auto-reply was sent (its budget taken).
asio::awaitable<bool> try_auto_reply(ChatHost& host, const Event& event) {
  auto state = host.chat_state();
  const auto rules = state->autoreplies();
  if (rules->usable.empty()) co_return false;
  auto settings = host.chat_settings();
  const Platform platform = event.platform;
  const bool live = settings->is_live(platform);
  const std::int64_t now = host.now_ms();
  if (!settings->bot_enabled || settings->panic_active) co_return false;
  const auto& chat = chat_of(event);
  const Actor& sender = chat.actor;
  const std::string& text = chat.content.text;
  if (is_bot_or_self(*state, *settings, platform, sender, text, now)) co_return false;
  {
    std::lock_guard lock(state->budget_mutex);
    if (state->budget.remaining(platform, now) == 0) {
      log::debug(kLogTarget, "auto-reply budget used up", {{"platform", platform_name(platform)}});
      co_return false;
    }
  }
  const chat::CompiledAutoReply* rule = chat::find_autoreply(*rules, platform, sender, text, live);
  if (rule == nullptr) co_return false;

  templates::TemplateValues values;
  auto channel = settings->channel_name.find(platform);
  values.insert_or_assign("channel", channel != settings->channel_name.end() ? channel->second : std::string());
  add_uptime(values, *settings, now);
  const std::string& reply = rule->rule.reply;
  if (reply.find("{game") != std::string::npos || reply.find("{title") != std::string::npos) {
    StreamInfoText info = co_await host.stream_info();
    values.insert_or_assign("game", info.game.value_or("something fun"));
    values.insert_or_assign("title", info.title.value_or(""));
  }
  for (const auto& [name, value] : state->counters.values()) {
    values.insert_or_assign("count:" + name, std::to_string(value));
  }

  std::optional<chat::AutoReplyAnswer> answer;
  {
    std::lock_guard lock(state->autoreply_cooldown_mutex);
    answer = chat::autoreply_answer(*rules, state->autoreply_cooldowns, platform, sender, text, live, values, now);
  }
  if (!answer) co_return false;
  if (answer->kind == chat::AutoReplyAnswer::Kind::Cooling) {
    chat::AutoReplyNotSent skip{chat::AutoReplyNotSent::Kind::Cooldown, answer->id, answer->seconds_left};
    log::debug(kLogTarget, "auto-reply cooling down", {{"skip", skip.debug_text()}});
    co_return false;
  }
  {
    std::lock_guard lock(state->budget_mutex);
    if (!state->budget.take(platform, now)) co_return false;
  }
  {
    std::lock_guard lock(state->recent_bot_mutex);
    state->recent_bot.add(answer->text, platform, now);
  }
  if (auto connector = host.connector(platform)) {
    co_await auto_reply_action(host, std::move(connector), platform, std::move(answer->text), event.source_id);
  }
  co_return true;
}

}  // namespace

asio::awaitable<void> run_auto_replies(ChatHost& host, const Event& event) {
  const bool sent = co_await try_auto_reply(host, event);
  if (!sent) host.offer_smart_question(event);
}

namespace chat_steps {

void add_uptime(templates::TemplateValues& values, const ChatSettings& settings, std::int64_t now_ms) {
  const bool live = settings.any_live() && settings.stream_started_at;
  chat::add_uptime_vars(values, live ? settings.stream_started_at : std::nullopt, now_ms);
}

}  // namespace chat_steps
}  // namespace qv::engine
