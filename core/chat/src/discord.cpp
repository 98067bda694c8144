#include "qv/core/chat/discord.hpp"

#include <algorithm>
#include <vector>

#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::chat {
namespace {

constexpr std::string_view kScheme = "https://";

std::string webhook_message() {
  return "webhook_url: paste the webhook URL from Discord (Server Settings, Integrations, Webhooks, Copy Webhook "
         "URL). It starts with " +
         std::string(kScheme) + std::string(kDiscordHost) + "/api/webhooks/.";
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_token_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || is_digit(c) || c == '-' || c == '_';
}

std::string_view strip_trailing_slashes(std::string_view s) {
  while (s.ends_with('/')) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> split_slash(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    const auto slash = s.find('/', start);
    out.push_back(s.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) return out;
    start = slash + 1;
  }
}

bool valid_path(const std::vector<std::string_view>& seg) {
  std::size_t id_at = 0;
  if (seg.size() == 4 && seg[0] == "api" && seg[1] == "webhooks") {
    id_at = 2;
  } else if (seg.size() == 5 && seg[0] == "api" && seg[1].size() >= 2 && seg[1][0] == 'v' &&
             std::all_of(seg[1].begin() + 1, seg[1].end(), is_digit) && seg[2] == "webhooks") {
    id_at = 3;
  } else {
    return false;
  }
  const std::string_view id = seg[id_at];
  const std::string_view token = seg[id_at + 1];
  return id.size() >= 15 && id.size() <= 25 && std::all_of(id.begin(), id.end(), is_digit) && token.size() >= 20 &&
         token.size() <= 120 && std::all_of(token.begin(), token.end(), is_token_char);
}

}  // namespace

Result<std::string, std::string> check_discord_webhook_url(std::string_view pasted) {
  const std::string_view text = trim_unicode_ws(pasted);
  if (text.size() < 8 || text.size() > 300 || !text.starts_with(kScheme)) return fail(webhook_message());
  const std::string_view after = text.substr(kScheme.size());
  const auto slash = after.find('/');
  if (slash == std::string_view::npos || slash == 0) return fail(webhook_message());
  std::string host(after.substr(0, slash));
  std::transform(host.begin(), host.end(), host.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  if (host != kDiscordHost && host != kDiscordLegacyHost) return fail(webhook_message());
  const std::string_view path = strip_trailing_slashes(after.substr(slash + 1));
  if (!valid_path(split_slash(path))) return fail(webhook_message());
  return std::string(kScheme) + host + "/" + std::string(path);
}

std::string describe_discord_webhook(std::string_view address) {
  const std::string_view trimmed = strip_trailing_slashes(address);
  std::string_view id;
  if (const auto last = trimmed.rfind('/'); last != std::string_view::npos) {
    const std::string_view before = trimmed.substr(0, last);
    const auto prev = before.rfind('/');
    id = prev == std::string_view::npos ? before : before.substr(prev + 1);
  }
  const std::size_t n = char_count(id);
  std::string_view tail = id;
  if (n > 4) {
    std::size_t skip = truncate_chars(id, n - 4).size();
    tail = id.substr(skip);
  }
  const std::string_view host =
      address.find(kDiscordLegacyHost) != std::string_view::npos ? kDiscordLegacyHost : kDiscordHost;
  return std::string(host) + " webhook \u2026" + std::string(tail);
}

Result<void, std::string> check_discord_template(std::string_view template_text) {
  const std::string_view trimmed = trim_unicode_ws(template_text);
  if (trimmed.empty() || char_count(trimmed) > 1500)
    return fail(std::string("template: write a message of 1 to 1,500 characters."));
  if (auto parsed = templates::parse_template(trimmed); !parsed)
    return fail("template: " + parsed.error().message() + ".");
  return {};
}

std::string render_discord_message(std::string_view template_text, const templates::TemplateValues& values) {
  const auto tmpl = templates::parse_template(template_text);
  if (!tmpl) return {};
  const std::string rendered = templates::render_template(*tmpl, values);
  return std::string(trim_unicode_ws(truncate_chars(rendered, 2000)));
}

}  // namespace qv::chat
