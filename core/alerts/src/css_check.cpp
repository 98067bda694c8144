#include "qv/core/alerts/css_check.hpp"

#include <array>

#include "qv/text/case_map.hpp"
#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"

namespace qv::alerts {
namespace {

// Quotes, slashes, stars, backslashes and line feeds are ASCII, so the comment pass can
// walk bytes: a multi-byte character never contains one of them.
std::string strip_comments(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  char quote = 0;
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (quote != 0) {
      out += c;
      if (c == '\\' && i + 1 < s.size()) {
        out += s[i + 1];
        i += 2;
        continue;
      }
      if (c == quote || c == '\n') quote = 0;
      ++i;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
      out += c;
      ++i;
      continue;
    }
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      const std::size_t end = s.find("*/", i + 2);
      if (end == std::string_view::npos) break;
      i = end + 2;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string decode_escapes(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] != '\\' || i + 1 >= s.size()) {
      out += s[i++];
      continue;
    }
    std::size_t j = i + 1;
    std::uint32_t code = 0;
    while (j < s.size() && j - (i + 1) < 6 && hex_value(s[j]) >= 0) {
      code = code * 16 + static_cast<std::uint32_t>(hex_value(s[j]));
      ++j;
    }
    if (j > i + 1) {
      const bool scalar = code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
      append_utf8(out, scalar ? static_cast<char32_t>(code) : kReplacementChar);
      if (j < s.size() && (s[j] == ' ' || s[j] == '\t' || s[j] == '\n' || s[j] == '\r' || s[j] == '\f')) ++j;
      i = j;
      continue;
    }
    // A backslash before a line feed vanishes with it; before anything else it stands
    // for that character, which is taken whole so that it can't start another escape.
    if (s[i + 1] == '\n') {
      i += 2;
      continue;
    }
    const DecodedChar next = decode_char(s, i + 1);
    out.append(s.substr(i + 1, next.size));
    i += 1 + next.size;
  }
  return out;
}

std::string construct_message(std::string_view path, std::string_view construct) {
  return std::string(path) + ": \"" + std::string(construct) + "\" isn't allowed in custom CSS.";
}

bool url_is_inline_picture(std::string_view rest) {
  std::size_t i = 0;
  while (i < rest.size()) {
    const DecodedChar d = decode_char(rest, i);
    if (!is_white_space(d.value)) break;
    i += d.size;
  }
  while (i < rest.size() && (rest[i] == '"' || rest[i] == '\'')) ++i;
  return rest.substr(i).starts_with("data:image/");
}

}  // namespace

std::string normalize_css(std::string_view css) { return to_lower_each_char(decode_escapes(strip_comments(css))); }

std::optional<std::string> check_css(std::string_view path, std::string_view css) {
  if (char_count(css) > kMaxCssChars) {
    return std::string(path) + ": custom CSS can be up to " + std::to_string(kMaxCssChars) + " characters.";
  }
  const std::string n = normalize_css(css);
  if (n.find("@import") != std::string::npos) {
    return std::string(path) + ": @import isn't allowed; paste the CSS itself.";
  }
  constexpr std::array<std::string_view, 6> kRefused{"expression(", "javascript:", "-moz-binding",
                                                     "behavior:",   "image-set(",  "src("};
  for (std::string_view construct : kRefused) {
    if (n.find(construct) != std::string::npos) return construct_message(path, construct);
  }
  for (std::size_t at = n.find("url("); at != std::string::npos; at = n.find("url(", at + 4)) {
    if (!url_is_inline_picture(std::string_view(n).substr(at + 4))) {
      return std::string(path) +
             ": url() can only use data:image/\u2026 pictures; files from the internet aren't allowed.";
    }
  }
  return std::nullopt;
}

}  // namespace qv::alerts
