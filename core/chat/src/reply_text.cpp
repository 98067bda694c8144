#include "qv/core/chat/reply_text.hpp"

#include <charconv>

#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::chat {

std::string sanitize_chat_reply(std::string_view text) {
  std::string spaced;
  spaced.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const DecodedChar d = decode_char(text, i);
    if (d.valid && is_control(d.value)) {
      spaced += ' ';
    } else {
      spaced.append(text.substr(i, d.size));
    }
    i += d.size;
  }
  std::string_view rest = trim_unicode_ws(spaced);
  while (!rest.empty() && (rest.front() == '.' || rest.front() == '/')) {
    rest = trim_start_unicode_ws(rest.substr(1));
  }
  return std::string(truncate_chars(rest, kChatReplyMaxChars));
}

void ensure_trailing_space(std::string& buffer) {
  if (buffer.empty()) return;
  if (trim_end_unicode_ws(buffer).size() != buffer.size()) return;
  buffer += ' ';
}

std::string count_with_unit(std::uint64_t count, std::string_view singular, std::string_view plural) {
  std::string out = std::to_string(count);
  out += ' ';
  out += count == 1 ? singular : plural;
  return out;
}

std::string shoutout_template_message(const templates::TemplateError& error) {
  return "shoutout.template: " + error.message();
}

std::optional<std::int64_t> parse_signed_decimal(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t magnitude = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  constexpr std::uint64_t kMaxPositive = static_cast<std::uint64_t>(INT64_MAX);
  if (!negative) {
    if (magnitude > kMaxPositive) return std::nullopt;
    return static_cast<std::int64_t>(magnitude);
  }
  if (magnitude > kMaxPositive + 1) return std::nullopt;
  if (magnitude == kMaxPositive + 1) return INT64_MIN;
  return -static_cast<std::int64_t>(magnitude);
}

BoundedWholeNumber parse_bounded_whole_number(std::optional<std::string_view> text, std::int64_t default_value) {
  if (!text) return {default_value, true};
  const auto value = parse_signed_decimal(trim_unicode_ws(*text));
  if (!value || *value > kWholeNumberBound || *value < -kWholeNumberBound) return {0, false};
  return {*value, true};
}

}  // namespace qv::chat
