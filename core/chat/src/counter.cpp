#include "qv/core/chat/counter.hpp"

#include <algorithm>

#include "qv/core/chat/reply_text.hpp"
#include "qv/core/templates/template.hpp"
#include "qv/text/case_map.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::chat {
namespace {

constexpr std::size_t kNameMaxBytes = 30;
constexpr std::size_t kReplyMaxChars = 300;
constexpr std::string_view kCountPrefix = "count:";

bool is_lower_name_char(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }

bool is_command_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::string readable_name(std::string_view name) {
  std::string out;
  bool word_start = true;
  for (std::size_t i = 0; i < name.size();) {
    const DecodedChar d = decode_char(name, i);
    const std::string_view raw = name.substr(i, d.size);
    i += d.size;
    if (d.valid && d.value == '_') {
      out += ' ';
      word_start = true;
      continue;
    }
    if (word_start && d.valid) {
      out += upper_char(d.value);
    } else {
      out += raw;
    }
    word_start = d.valid && d.value == ' ';
  }
  return out;
}

}  // namespace

bot::CounterDef counter_with_name(std::string name) {
  bot::CounterDef def;
  def.command = "!" + name;
  def.name = std::move(name);
  def.reply = default_counter_reply();
  def.enabled = true;
  return def;
}

std::string default_counter_reply() { return std::string(bot::kDefaultCounterReply); }

Result<void, std::string> check_counter(const bot::CounterDef& counter) {
  const std::string_view name = counter.name;
  if (name.empty() || name.size() > kNameMaxBytes || !std::all_of(name.begin(), name.end(), is_lower_name_char))
    return fail(std::string("name: use 1 to 30 lowercase letters, digits or _ (like deaths)."));
  if (counter.command) {
    const std::string_view command = *counter.command;
    if (command.size() < 2 || command.size() > 33 || command.front() != '!' ||
        !std::all_of(command.begin() + 1, command.end(), is_command_char))
      return fail(std::string("command: start with ! and use letters, digits, - or _ (like !deaths)."));
  }
  if (trim_unicode_ws(counter.reply).empty() || char_count(counter.reply) > kReplyMaxChars)
    return fail(std::string("reply: write 1 to 300 characters."));
  if (auto parsed = templates::parse_template(counter.reply); !parsed)
    return fail("reply: " + parsed.error().message());
  return {};
}

std::string counter_reply(const bot::CounterDef& counter, std::int64_t value, std::string_view user) {
  const auto tmpl = templates::parse_template(counter.reply);
  if (!tmpl) return {};
  const std::string count = std::to_string(value);
  templates::TemplateValues values{
      {"count", count},
      {"counter", readable_name(counter.name)},
      {"user", std::string(user)},
  };
  values[std::string(kCountPrefix) + counter.name] = count;
  return templates::render_template(*tmpl, values);
}

std::string clean_counter_name(std::string_view text) {
  std::string out;
  for (const char c : trim_unicode_ws(text)) {
    if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c - 'A' + 'a');
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      out += c;
    } else if ((c == ' ' || c == '-' || c == '_') && !out.empty() && out.back() != '_') {
      out += '_';
    }
  }
  while (out.ends_with('_')) out.pop_back();
  return out;
}

std::string counter_name_from_text(std::string_view text) {
  std::string out = clean_counter_name(text);
  if (out.size() > kNameMaxBytes) out.resize(kNameMaxBytes);
  return out;
}

std::vector<std::string> template_counters(std::string_view template_text) {
  const auto tmpl = templates::parse_template(template_text);
  if (!tmpl) return {};
  std::vector<std::string> names;
  for (const std::string& name : templates::template_names(*tmpl))
    if (name.starts_with(kCountPrefix)) names.push_back(name.substr(kCountPrefix.size()));
  return names;
}

CounterAction parse_counter_args(std::span<const std::string_view> words) {
  using K = CounterAction::Kind;
  if (words.empty()) return {K::Show};
  const std::string first = to_lower(words[0]);
  const std::optional<std::string_view> second =
      words.size() > 1 ? std::optional<std::string_view>(words[1]) : std::nullopt;
  const auto amount = [&](std::int64_t fallback) { return parse_bounded_whole_number(second, fallback); };

  if (first == "+" || first == "up" || first == "add" || first == "inc") {
    const auto n = amount(1);
    return n.ok ? CounterAction{K::Add, n.value < 0 ? -n.value : n.value} : CounterAction{K::Invalid};
  }
  if (first == "-" || first == "down" || first == "sub" || first == "dec" || first == "remove") {
    const auto n = amount(1);
    return n.ok ? CounterAction{K::Add, n.value < 0 ? n.value : -n.value} : CounterAction{K::Invalid};
  }
  if (first == "=" || first == "set") {
    if (!second) return {K::Invalid};
    const auto n = amount(0);
    return n.ok ? CounterAction{K::Set, n.value} : CounterAction{K::Invalid};
  }
  if (first == "reset" || first == "clear") return {K::Reset};
  if (first.size() > 1 && (first.front() == '+' || first.front() == '-')) {
    const auto n = parse_signed_decimal(first);
    if (!n || *n > kWholeNumberBound || *n < -kWholeNumberBound) return {K::Invalid};
    return {K::Add, *n};
  }
  if (first.size() > 1 && first.front() == '=') {
    const auto n = parse_bounded_whole_number(std::string_view(first).substr(1), 0);
    return n.ok ? CounterAction{K::Set, n.value} : CounterAction{K::Invalid};
  }
  return {K::Show};
}

}  // namespace qv::chat
