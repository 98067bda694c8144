#include "qv/core/chat/bot_defaults.hpp"

#include "qv/core/chat/autoreply.hpp"
#include "qv/core/chat/builtin_command.hpp"
#include "qv/core/chat/reply_text.hpp"

namespace qv::chat {
namespace {

constexpr std::size_t kThanksNamed = 8;

bot::Command command(std::string name, std::string response, RoleLevel roles, std::uint32_t cooldown_s,
                     std::uint32_t user_cooldown_s, bool enabled) {
  bot::Command c;
  c.name = std::move(name);
  c.response = std::move(response);
  c.roles = roles;
  c.cooldown_s = cooldown_s;
  c.user_cooldown_s = user_cooldown_s;
  c.enabled = enabled;
  return c;
}

}  // namespace

std::vector<bot::Command> default_commands() {
  return {
      command("!socials", "Find me everywhere: add your links to this reply in Quorvel (Bot, !socials).",
              RoleLevel::Everyone, 30, 0, false),
      command("!lurk", "{user} is lurking. Thanks for hanging out!", RoleLevel::Everyone, 0, 300, true),
      command("!uptime", "{uptime_text}", RoleLevel::Everyone, 10, 0, true),
      command("!so", "Go show {target} some love and give them a follow! {target_game_note}", RoleLevel::Mods, 5, 0,
              true),
  };
}

std::vector<bot::AutoReply> default_autoreplies() {
  return {
      autoreply_starter("Discord link", bot::MatchKind::Word, "discord", "Join the Discord: discord.gg/yourcode"),
      autoreply_starter("What game", bot::MatchKind::Contains, "what game", "@{user} we're playing {game} right now."),
      autoreply_starter("Greeting", bot::MatchKind::StartsWith, "hello", "Welcome in, {user}!"),
  };
}

void add_uptime_vars(templates::TemplateValues& values, std::optional<std::int64_t> live_since_ms,
                     std::int64_t now_ms) {
  if (!live_since_ms) {
    values["uptime_text"] = "We're not live right now.";
    return;
  }
  std::int64_t elapsed = 0;
  if (__builtin_sub_overflow(now_ms, *live_since_ms, &elapsed)) elapsed = now_ms > *live_since_ms ? INT64_MAX : 0;
  if (elapsed < 0) elapsed = 0;
  const std::string uptime = std::to_string(elapsed / 3'600'000) + "h " + std::to_string(elapsed / 60'000 % 60) + "m";
  values["uptime_text"] = "We've been live for " + uptime + ".";
  values["uptime"] = uptime;
}

templates::TemplateValues thank_you_vars(const std::vector<std::string>& names, std::uint64_t follows,
                                         std::uint64_t subs, std::int64_t duration_ms) {
  std::string thanks;
  if (names.empty()) {
    thanks = "everyone who stopped by";
  } else if (names.size() == 1) {
    thanks = names.front();
  } else {
    const bool more = names.size() > kThanksNamed;
    const std::size_t listed = more ? kThanksNamed : names.size() - 1;
    for (std::size_t i = 0; i < listed; ++i) {
      if (i > 0) thanks += ", ";
      thanks += names[i];
    }
    thanks += " and ";
    thanks += more ? std::to_string(names.size() - kThanksNamed) + " more" : names.back();
  }
  return {
      {"thanks", std::move(thanks)},
      {"follows", std::to_string(follows)},
      {"subs", std::to_string(subs)},
      {"duration", format_duration_words(duration_ms)},
  };
}

std::string render_timer_message(const bot::Timer& timer, const templates::TemplateValues& values, Platform platform) {
  templates::TemplateValues vars = values;
  vars["platform"] = std::string(platform_display_name(platform));
  const auto tmpl = templates::parse_template(timer.message);
  if (!tmpl) return {};
  return sanitize_chat_reply(templates::render_template(*tmpl, vars));
}

}  // namespace qv::chat
