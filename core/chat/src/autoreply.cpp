#include "qv/core/chat/autoreply.hpp"

#include <algorithm>

#include "qv/core/chat/reply_text.hpp"
#include "qv/text/case_map.hpp"
#include "qv/text/char_props.hpp"
#include "qv/text/normalize.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::chat {
namespace {

using EK = AutoReplyError::Kind;

constexpr std::size_t kNameMaxChars = 60;
constexpr std::size_t kPatternMaxChars = 200;
constexpr std::size_t kReplyMaxChars = 500;
constexpr std::uint32_t kCooldownMax = 86'400;
constexpr std::int64_t kRuleCooldownFloor = 5;

AutoReplyError error(EK kind) { return AutoReplyError{kind, {}, 0, {}, {}}; }

bool is_gap(char32_t c) { return c <= 0x20 || (c >= 0x7F && c <= 0x9F) || is_white_space(c); }

bool is_word_char(char32_t c) { return c == '_' || is_alphanumeric(c); }

// The character that ends right before byte `at` (which must be a boundary > 0).
char32_t char_before(std::string_view text, std::size_t at) {
  std::size_t start = at - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  return decode_char(text, start).value;
}

bool word_match(std::string_view pattern, std::string_view message) {
  const bool check_before = is_word_char(decode_char(pattern, 0).value);
  const bool check_after = is_word_char(char_before(pattern, pattern.size()));
  for (std::size_t at = message.find(pattern); at != std::string_view::npos; at = message.find(pattern, at + 1)) {
    const std::size_t end = at + pattern.size();
    const bool before_ok = !check_before || at == 0 || !is_word_char(char_before(message, at));
    const bool after_ok = !check_after || end == message.size() || !is_word_char(decode_char(message, end).value);
    if (before_ok && after_ok) return true;
  }
  return false;
}

std::int64_t whole_seconds_since(std::int64_t last, std::int64_t now) {
  if (now <= last) return 0;
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(last)) / 1000);
}

std::int64_t wait_left(const auto& map, const auto& key, std::int64_t cooldown_s, std::int64_t now) {
  const auto it = map.find(key);
  if (it == map.end()) return 0;
  return std::max<std::int64_t>(0, cooldown_s - whole_seconds_since(it->second, now));
}

}  // namespace

std::string AutoReplyError::message() const {
  switch (kind) {
    case EK::BadName:
      return "name: write 1 to 60 characters.";
    case EK::BadMatchText:
      return "match.text: write what to look for, 1 to 200 characters.";
    case EK::Pattern:
      return pattern.message();
    case EK::EmptyReply:
      return "reply: write what the bot says.";
    case EK::ReplyTooLong:
      return "reply: " + std::to_string(length) + " characters is too long; replies can be up to 500.";
    case EK::BadReply:
      return "reply: " + template_error.message();
    case EK::BadCooldown:
      return field + ": use 0 to 86400 seconds.";
  }
  return {};
}

std::string normalize_match_text(std::string_view text, bool case_sensitive) {
  const std::string composed = nfkc(truncate_chars(text, kMatchTextMaxChars));
  std::string out;
  out.reserve(composed.size());
  bool gap = false;
  for (std::size_t i = 0; i < composed.size();) {
    const DecodedChar d = decode_char(composed, i);
    if (is_gap(d.value)) {
      gap = true;
    } else {
      if (gap && !out.empty()) out += ' ';
      gap = false;
      out.append(composed, i, d.size);
    }
    i += d.size;
  }
  return case_sensitive ? out : to_lower_each_char(out);
}

Result<CompiledAutoReply, AutoReplyError> check_autoreply(const bot::AutoReply& rule) {
  const std::size_t name_chars = char_count(trim_unicode_ws(rule.name));
  if (name_chars < 1 || name_chars > kNameMaxChars) return fail(error(EK::BadName));
  if (trim_unicode_ws(rule.match.text).empty() || char_count(rule.match.text) > kPatternMaxChars)
    return fail(error(EK::BadMatchText));
  if (trim_unicode_ws(rule.reply).empty()) return fail(error(EK::EmptyReply));
  if (const std::size_t n = char_count(rule.reply); n > kReplyMaxChars) {
    AutoReplyError e = error(EK::ReplyTooLong);
    e.length = n;
    return fail(std::move(e));
  }
  auto reply = templates::parse_template(rule.reply);
  if (!reply) {
    AutoReplyError e = error(EK::BadReply);
    e.template_error = reply.error();
    return fail(std::move(e));
  }
  for (const auto& [value, name] :
       {std::pair{rule.cooldown_s, "cooldown_s"}, {rule.user_cooldown_s, "user_cooldown_s"}}) {
    if (value <= kCooldownMax) continue;
    AutoReplyError e = error(EK::BadCooldown);
    e.field = name;
    return fail(std::move(e));
  }
  CompiledAutoReply out{rule, std::move(*reply), {}, std::nullopt};
  if (rule.match.kind == bot::MatchKind::Regex) {
    auto regex = compile_reply_regex(rule.match.text, rule.match.case_sensitive);
    if (!regex) {
      AutoReplyError e = error(EK::Pattern);
      e.pattern = regex.error();
      return fail(std::move(e));
    }
    out.regex = std::move(*regex);
  } else {
    out.pattern = normalize_match_text(rule.match.text, rule.match.case_sensitive);
  }
  return out;
}

PreparedAutoReplies check_autoreplies(const std::vector<bot::AutoReply>& rules) {
  PreparedAutoReplies out;
  const std::size_t n = std::min(rules.size(), kMaxAutoReplies);
  for (std::size_t i = 0; i < n; ++i) {
    auto compiled = check_autoreply(rules[i]);
    if (compiled) {
      out.usable.push_back(std::move(*compiled));
    } else {
      out.errors.emplace_back(rules[i].id, std::move(compiled.error()));
    }
  }
  return out;
}

bool match_autoreply_pattern(const CompiledAutoReply& compiled, std::string_view message) {
  if (compiled.rule.match.kind == bot::MatchKind::Regex) {
    if (!compiled.regex) return false;
    return compiled.regex->is_match(nfkc(truncate_chars(message, kMatchTextMaxChars)));
  }
  const std::string_view pattern = compiled.pattern;
  if (pattern.empty()) return false;
  const std::string text = normalize_match_text(message, compiled.rule.match.case_sensitive);
  switch (compiled.rule.match.kind) {
    case bot::MatchKind::Contains:
      return text.find(pattern) != std::string::npos;
    case bot::MatchKind::StartsWith:
      return text.starts_with(pattern);
    case bot::MatchKind::Word:
      return word_match(pattern, text);
    case bot::MatchKind::Regex:
      break;
  }
  return false;
}

const CompiledAutoReply* find_autoreply(const PreparedAutoReplies& list, Platform platform, const Actor& author,
                                        std::string_view message, bool live) {
  for (const CompiledAutoReply& c : list.usable) {
    const bot::AutoReply& r = c.rule;
    if (!r.enabled) continue;
    if (!r.platforms.empty() && std::find(r.platforms.begin(), r.platforms.end(), platform) == r.platforms.end())
      continue;
    if (!admits(r.min_role, author.roles)) continue;
    if (r.only_when_live && !live) continue;
    if (match_autoreply_pattern(c, message)) return &c;
  }
  return nullptr;
}

std::uint64_t AutoReplyCooldowns::seconds_left(const CompiledAutoReply& compiled, Platform platform,
                                               std::string_view user_key, std::int64_t now_ms) const {
  const std::string& id = compiled.rule.id;
  const std::int64_t rule_cooldown = std::max<std::int64_t>(compiled.rule.cooldown_s, kRuleCooldownFloor);
  const std::int64_t rule_left = wait_left(by_rule_, std::make_pair(id, platform), rule_cooldown, now_ms);
  const std::int64_t user_left =
      wait_left(by_user_, std::make_tuple(id, platform, std::string(user_key)), compiled.rule.user_cooldown_s, now_ms);
  return static_cast<std::uint64_t>(std::max(rule_left, user_left));
}

void AutoReplyCooldowns::start(const CompiledAutoReply& compiled, Platform platform, std::string_view user_key,
                               std::int64_t now_ms) {
  by_rule_[std::make_pair(compiled.rule.id, platform)] = now_ms;
  by_user_[std::make_tuple(compiled.rule.id, platform, std::string(user_key))] = now_ms;
}

std::string render_autoreply_reply(const CompiledAutoReply& compiled, Platform platform, const Actor& author,
                                   const templates::TemplateValues& values) {
  templates::TemplateValues vars = values;
  vars["user"] = author.display_name;
  vars["platform"] = std::string(platform_display_name(platform));
  return sanitize_chat_reply(templates::render_template(compiled.reply, vars));
}

std::optional<AutoReplyAnswer> autoreply_answer(const PreparedAutoReplies& list, AutoReplyCooldowns& cooldowns,
                                                Platform platform, const Actor& author, std::string_view message,
                                                bool live, const templates::TemplateValues& values,
                                                std::int64_t now_ms) {
  const CompiledAutoReply* rule = find_autoreply(list, platform, author, message, live);
  if (rule == nullptr) return std::nullopt;
  const std::string user_key = author.id ? *author.id : to_lower(author.display_name);
  if (const std::uint64_t left = cooldowns.seconds_left(*rule, platform, user_key, now_ms); left > 0)
    return AutoReplyAnswer{AutoReplyAnswer::Kind::Cooling, rule->rule.id, left, {}};
  std::string text = render_autoreply_reply(*rule, platform, author, values);
  if (text.empty()) return std::nullopt;
  cooldowns.start(*rule, platform, user_key, now_ms);
  return AutoReplyAnswer{AutoReplyAnswer::Kind::Reply, rule->rule.id, 0, std::move(text)};
}

bot::AutoReply autoreply_starter(std::string name, bot::MatchKind kind, std::string pattern, std::string reply) {
  bot::AutoReply r;
  r.id.clear();
  r.name = std::move(name);
  r.enabled = true;
  r.match = bot::Match{kind, std::move(pattern), false};
  r.reply = std::move(reply);
  r.platforms.clear();
  r.cooldown_s = 30;
  r.user_cooldown_s = 120;
  r.min_role = RoleLevel::Everyone;
  r.only_when_live = true;
  return r;
}

std::string AutoReplyNotSent::debug_text() const {
  if (kind == Kind::NoMatch) return "NoMatch";
  std::string quoted;
  for (char c : rule_id) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return "Cooldown { rule_id: \"" + quoted + "\", seconds_left: " + std::to_string(seconds_left) + " }";
}

}  // namespace qv::chat
