#include "qv/core/chat/custom_command.hpp"

#include <algorithm>

#include "qv/core/chat/chat_command.hpp"
#include "qv/core/chat/reply_text.hpp"
#include "thinning.hpp"

namespace qv::chat {
namespace {

constexpr std::size_t kArgVars = 9;

std::int64_t whole_seconds_since(std::int64_t last, std::int64_t now) {
  if (now <= last) return 0;
  const std::uint64_t diff = static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(last);
  return static_cast<std::int64_t>(diff / 1000);
}

// Seconds still to wait, or 0.
std::uint64_t wait_left(const std::int64_t* last, std::uint32_t cooldown_s, std::int64_t now) {
  if (last == nullptr) return 0;
  const std::int64_t elapsed = whole_seconds_since(*last, now);
  if (elapsed >= cooldown_s) return 0;
  return static_cast<std::uint64_t>(cooldown_s - elapsed);
}

const std::int64_t* find_time(const auto& map, const auto& key) {
  const auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

const bot::Command* command_by_id(const std::vector<bot::Command>& commands, std::string_view id) {
  const auto it = std::find_if(commands.begin(), commands.end(), [&](const bot::Command& c) { return c.id == id; });
  return it == commands.end() ? nullptr : &*it;
}

void thin_books(CommandCooldowns& book, const std::vector<bot::Command>& commands, std::int64_t now) {
  if (book.last_used.size() >= std::max<std::size_t>(256, 2 * commands.size())) {
    std::erase_if(book.last_used, [&](const auto& entry) {
      const bot::Command* c = command_by_id(commands, entry.first);
      return c == nullptr || whole_seconds_since(entry.second, now) >= c->cooldown_s;
    });
  }
  if (book.last_used_by_user.size() >= kUserCooldownBound) {
    std::erase_if(book.last_used_by_user, [&](const auto& entry) {
      const bot::Command* c = command_by_id(commands, entry.first.first);
      return c == nullptr || whole_seconds_since(entry.second, now) >= c->user_cooldown_s;
    });
    detail::thin_by_median(book.last_used_by_user, kUserCooldownBound - 1, [](std::int64_t t) { return t; });
  }
}

bool is_exempt(const Actor& author) { return (author.roles & (roles::BROADCASTER | roles::MODERATOR)) != 0; }

}  // namespace

std::string CommandNotRun::debug_text() const {
  switch (kind) {
    case Kind::NotACommand:
      return "NotACommand";
    case Kind::Unknown:
      return "Unknown";
    case Kind::Disabled:
      return "Disabled";
    case Kind::WrongPlatform:
      return "WrongPlatform";
    case Kind::NotAllowed:
      return "NotAllowed";
    case Kind::Cooldown:
      return "Cooldown { seconds_left: " + std::to_string(seconds_left) + " }";
  }
  return {};
}

std::string command_user_key(const Actor& author) { return author.id ? *author.id : author.display_name; }

Result<std::string, CommandNotRun> run_custom_command(const std::vector<bot::Command>& commands,
                                                      CommandCooldowns& cooldowns, Platform platform,
                                                      const Actor& author, std::string_view text,
                                                      const templates::TemplateValues* extra, std::int64_t now_ms) {
  using K = CommandNotRun::Kind;
  const auto parsed = parse_chat_command(text);
  if (!parsed) return fail(CommandNotRun{K::NotACommand});
  const auto it = std::find_if(commands.begin(), commands.end(),
                               [&](const bot::Command& c) { return command_matches(c, parsed->word); });
  if (it == commands.end()) return fail(CommandNotRun{K::Unknown});
  const bot::Command& command = *it;
  if (!command.enabled) return fail(CommandNotRun{K::Disabled});
  if (!command.platforms.empty() &&
      std::find(command.platforms.begin(), command.platforms.end(), platform) == command.platforms.end())
    return fail(CommandNotRun{K::WrongPlatform});
  if (!admits(command.roles, author.roles)) return fail(CommandNotRun{K::NotAllowed});

  const std::string user_key = command_user_key(author);
  auto user_slot = std::make_pair(command.id, user_key);
  if (!is_exempt(author)) {
    if (const auto left = wait_left(find_time(cooldowns.last_used, command.id), command.cooldown_s, now_ms))
      return fail(CommandNotRun{K::Cooldown, left});
    if (const auto left = wait_left(find_time(cooldowns.last_used_by_user, user_slot), command.user_cooldown_s, now_ms))
      return fail(CommandNotRun{K::Cooldown, left});
  }
  thin_books(cooldowns, commands, now_ms);
  cooldowns.last_used[command.id] = now_ms;
  cooldowns.last_used_by_user[std::move(user_slot)] = now_ms;

  templates::TemplateValues values = extra ? *extra : templates::TemplateValues{};
  values["user"] = author.display_name;
  values["name"] = author.display_name;
  std::string args;
  for (const std::string_view arg : parsed->args) {
    if (!args.empty()) args += ' ';
    args += arg;
  }
  values["args"] = std::move(args);
  values["platform"] = std::string(platform_display_name(platform));
  for (std::size_t i = 0; i < parsed->args.size() && i < kArgVars; ++i)
    values["arg" + std::to_string(i + 1)] = std::string(parsed->args[i]);
  if (parsed->args.empty()) {
    values["target"] = author.display_name;
  } else {
    std::string_view target = parsed->args.front();
    while (target.starts_with('@')) target.remove_prefix(1);
    values["target"] = std::string(target);
  }

  const auto tmpl = templates::parse_template(command.response);
  if (!tmpl) return std::string{};
  return sanitize_chat_reply(templates::render_template(*tmpl, values));
}

bool command_would_run(const bot::Command& command, const CommandCooldowns& cooldowns, const Actor& author,
                       std::int64_t now_ms) {
  if (!command.enabled) return false;
  if (!admits(command.roles, author.roles)) return false;
  if (is_exempt(author)) return true;
  if (wait_left(find_time(cooldowns.last_used, command.id), command.cooldown_s, now_ms) != 0) return false;
  const auto slot = std::make_pair(command.id, command_user_key(author));
  return wait_left(find_time(cooldowns.last_used_by_user, slot), command.user_cooldown_s, now_ms) == 0;
}

}  // namespace qv::chat
