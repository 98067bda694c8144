#include <algorithm>
#include <string>

#include "chat_steps.hpp"
#include "qv/core/chat/builtin_command.hpp"
#include "qv/core/chat/chat_command.hpp"
#include "qv/core/chat/custom_command.hpp"
#include "qv/engine/chat/chat_host.hpp"
#include "qv/engine/chat/chat_pipeline.hpp"
#include "qv/engine/chat/chat_state.hpp"
#include "qv/log.hpp"
#include "qv/text/case_map.hpp"
#include "qv/text/white_space.hpp"

namespace qv::engine {

namespace asio = boost::asio;
using namespace chat_steps;

namespace {

bool module_enabled(const bot::ModulesConfig& m, chat::BuiltinCommand command) {
  using enum chat::BuiltinCommand;
  switch (command) {
    case EightBall: return m.eight_ball.enabled;
    case Gamble: return m.roulette.enabled;
    case Duel:
    case Accept:
    case Decline: return m.duel.enabled;
    case Dice: return m.dice.enabled;
    case Followage: return m.followage.enabled;
    case Watchtime: return m.watchtime.enabled;
    case Uptime: return m.uptime.enabled;
    case Game:
    case Title: return m.game_title.enabled;
    case Shoutout: return m.shoutout.enabled;
    case Quote: return m.quotes.enabled;
    case None: return false;
  }
  return false;
}

// The studio words; true when the word was one of them and is used up.
bool studio_tool(ChatHost& host, const ChatSettings& settings, std::string_view word, const std::string& rest,
                 const Actor& sender, bool mod) {
  const auto& scenes = settings.scenes;
  if ((word == "!brb" || word == "!back") && scenes.chat_enabled && scenes.brb_scene) {
    if (mod) {
      host.start_studio_task({word == "!brb" ? StudioChatRequest::Kind::Brb : StudioChatRequest::Kind::Back, {}});
    }
    return true;
  }
  if (word == "!scene" && scenes.chat_enabled) {
    if (mod) host.start_studio_task({StudioChatRequest::Kind::Scene, rest});
    return true;
  }
  if (word == "!clip" && scenes.clip_command) {
    if (mod && host.chat_state()->cooldown_ok("!clip:*", 20, host.now_ms())) {
      host.start_studio_task({StudioChatRequest::Kind::Clip, "Clip by " + sender.display_name});
    }
    return true;
  }
  return false;
}

void add_counters(templates::TemplateValues& values, ChatState& state) {
  for (const auto& [name, value] : state.counters.values()) values.insert_or_assign("count:" + name, std::to_string(value));
}

asio::awaitable<void> answer_custom_command(ChatHost& host, const Event& event, const Actor& sender,
                                            const std::string& text) {
  const auto command = chat::parse_chat_command(text);
  auto state = host.chat_state();
  auto settings = host.chat_settings();
  bool shoutout = false;
  if (command) {
    std::lock_guard lock(state->command_cooldown_mutex);
    const std::int64_t now = host.now_ms();
    shoutout = std::ranges::any_of(settings->commands, [&](const bot::Command& c) {
      return chat::command_matches(c, command->word) && c.response.find("target_game") != std::string::npos &&
             chat::command_would_run(c, state->command_cooldowns, sender, now);
    });
  }
  templates::TemplateValues values;
  add_uptime(values, *settings, host.now_ms());
  if (shoutout && !command->args.empty()) {
    std::string target(command->args.front());
    target.erase(0, target.find_first_not_of('@'));
    if (auto connector = host.connector(event.platform)) {
      std::optional<std::string> game = co_await lookup_user_game(std::move(connector), std::move(target));
      if (game) {
        values.insert_or_assign("target_game", *game);
        values.insert_or_assign("target_game_note", "They were last playing " + *game + ".");
      }
    }
  }
  add_counters(values, *state);

  // The settings record is immutable once shared; the list is read in place.
  const auto latest = host.chat_settings();
  Result<std::string, chat::CommandNotRun> answer = fail(chat::CommandNotRun{});
  {
    std::lock_guard lock(state->command_cooldown_mutex);
    answer = chat::run_custom_command(latest->commands, state->command_cooldowns, event.platform, sender, text, &values,
                                      host.now_ms());
  }
  if (!answer) {
    using enum chat::CommandNotRun::Kind;
    if (answer.error().kind != NotACommand && answer.error().kind != Unknown) {
      log::debug(kLogTarget, "command not run", {{"skip", answer.error().debug_text()}});
    }
    co_return;
  }
  if (answer->empty()) co_return;
  if (auto connector = host.connector(event.platform)) {
    co_await send_chat_action(std::move(connector), std::move(*answer), event.source_id, "answer a command");
  }
}

}  // namespace

asio::awaitable<void> route_chat_command(ChatHost& host, const Event& event, const Actor& sender, std::string text) {
  const auto command = chat::parse_chat_command(text);
  auto settings = host.chat_settings();
  bool custom_claims = false;
  if (command) {
    custom_claims = std::ranges::any_of(settings->commands, [&](const bot::Command& c) {
      return c.enabled && chat::command_matches(c, command->word);
    });
  }

  if (command && !custom_claims) {
    const std::string_view word = command->word;
    const std::string rest(trim_unicode_ws(std::string_view(word.data() + word.size(), text.data() + text.size())));
    const bool mod = is_mod(sender);
    const std::string key = sender_key(event.platform, sender);
    auto state = host.chat_state();

    if (auto def = state->counters.by_command(word)) {
      std::vector<std::string> args(command->args.begin(), command->args.end());
      co_await run_counter_command(host, event, sender, std::move(*def), std::move(args), mod, key);
      co_return;
    }
    if (studio_tool(host, *settings, word, rest, sender, mod)) co_return;

    const chat::BuiltinCommand builtin = chat::builtin_command(word);
    if (builtin != chat::BuiltinCommand::None && module_enabled(settings->modules, builtin)) {
      using enum chat::BuiltinCommand;
      if (!mod) {
        if (builtin == Shoutout) co_return;
        if (builtin == Quote) {
          const auto kind = chat::parse_quote_args(rest).kind;
          if (kind == chat::QuoteRequest::Kind::Add || kind == chat::QuoteRequest::Kind::Remove) co_return;
        }
        const std::string lower = to_lower(word);
        const std::int64_t now = host.now_ms();
        const bool allowed = state->cooldown_ok(lower + ":*", 3, now) && state->cooldown_ok(lower + ":" + key, 10, now);
        if (!allowed && builtin != Accept && builtin != Decline) co_return;
      }
      BuiltinRequest request{builtin, std::vector<std::string>(command->args.begin(), command->args.end()), rest, mod};
      if (mod && (builtin == Game || builtin == Title) && !rest.empty()) {
        host.start_game_title_command(event, request);
        co_return;
      }
      std::optional<std::string> reply;
      if (builtin == Quote) {
        reply = co_await answer_quote_command(host, sender, rest, mod);
      } else {
        reply = co_await host.answer_builtin_command(event, request);
      }
      if (reply) co_await reply_in_chat(host, event, std::move(*reply));
      co_return;
    }
  }

  if (!custom_claims) {
    const bool points = co_await run_points_command(host, event, sender, text);
    if (points) co_return;
  }

  const bool any_custom = command && std::ranges::any_of(settings->commands, [&](const bot::Command& c) {
                            return chat::command_matches(c, command->word);
                          });
  if (any_custom) {
    co_await answer_custom_command(host, event, sender, text);
    co_return;
  }
  co_await run_auto_replies(host, event);
}

}  // namespace qv::engine
