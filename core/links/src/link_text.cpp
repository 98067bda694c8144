#include "qv/core/links/link_text.hpp"

#include <array>

#include "qv/text/ascii_case.hpp"
#include "qv/text/case_map.hpp"
#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::links {
namespace {

constexpr std::size_t kLinkMaxChars = 120;

struct LinkForm {
  std::string_view platform;
  std::string_view prefix;  // host and path up to the handle
  bool lower_case = false;
};

constexpr std::array<LinkForm, 8> kLinkForms{{
    {"twitch", "twitch.tv/", true},
    {"youtube", "youtube.com/@"},
    {"kick", "kick.com/"},
    {"facebook", "facebook.com/"},
    {"discord", "discord.gg/"},
    {"instagram", "instagram.com/"},
    {"x", "x.com/"},
    {"tiktok", "tiktok.com/@"},
}};

constexpr std::array<std::string_view, 6> kRefusedSchemes{
    "javascript:", "vbscript:", "data:", "file:", "blob:", "about:"};

bool has_control(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const DecodedChar d = decode_char(text, at);
    if (is_control(d.value)) return true;
    at += d.size;
  }
  return false;
}

bool ascii_starts_with_nocase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && ascii_iequal(text.substr(0, prefix.size()), prefix);
}

std::string_view strip_web_schemes(std::string_view text, bool any_case) {
  while (true) {
    if (any_case ? ascii_starts_with_nocase(text, "https://") : text.starts_with("https://")) {
      text.remove_prefix(8);
    } else if (any_case ? ascii_starts_with_nocase(text, "http://") : text.starts_with("http://")) {
      text.remove_prefix(7);
    } else {
      return text;
    }
  }
}

bool is_zero_width(char32_t c) { return c == 0x200B || c == 0x200C || c == 0x200D || c == 0xFEFF; }

bool starts_with_refused_scheme(std::string_view text) {
  for (const std::string_view scheme : kRefusedSchemes) {
    if (text.starts_with(scheme)) return true;
  }
  return false;
}

bool is_scheme_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

std::optional<std::string_view> url_scheme(std::string_view text) {
  const std::size_t at = text.find("://");
  if (at == std::string_view::npos || at == 0) return std::nullopt;
  const std::string_view scheme = text.substr(0, at);
  const char first = scheme.front();
  if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) return std::nullopt;
  for (const char c : scheme) {
    if (!is_scheme_char(c)) return std::nullopt;
  }
  return scheme;
}

bool is_unsafe_link(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const DecodedChar d = decode_char(text, at);
    if (!is_white_space(d.value) && !is_zero_width(d.value)) kept.append(text.substr(at, d.size));
    at += d.size;
  }
  const std::string squeezed = to_lower(kept);
  const std::string_view rest = strip_web_schemes(squeezed, false);
  if (starts_with_refused_scheme(squeezed) || starts_with_refused_scheme(rest)) return true;
  if (const auto scheme = url_scheme(squeezed); scheme && *scheme != "http" && *scheme != "https") return true;
  return url_scheme(rest).has_value();
}

std::optional<std::string> normalize_creator_link(std::string_view platform, std::string_view text) {
  if (has_control(text) || is_unsafe_link(text)) return std::nullopt;
  std::string_view rest = strip_web_schemes(trim_unicode_ws(text), true);
  if (ascii_starts_with_nocase(rest, "www.")) rest.remove_prefix(4);
  while (rest.ends_with('/')) rest.remove_suffix(1);
  if (rest.empty()) return std::nullopt;
  if (rest.find('/') != std::string_view::npos) return std::string(rest);
  if (platform == "website" || platform == "custom") return std::string(rest);

  std::string_view handle = rest;
  while (handle.starts_with('@')) handle.remove_prefix(1);
  for (const LinkForm& form : kLinkForms) {
    if (form.platform != platform) continue;
    if (handle.empty()) return std::nullopt;
    return std::string(form.prefix) + (form.lower_case ? ascii_lower(handle) : std::string(handle));
  }
  return std::string(rest);
}

Result<std::optional<std::string>, std::string> check_link_field(std::string_view field, std::size_t max_chars,
                                                                 std::string_view text,
                                                                 std::optional<std::string_view> platform) {
  const std::string prefix = std::string(field) + ": ";
  if (has_control(text)) return fail(prefix + "control characters are not allowed.");
  const std::string_view trimmed = trim_unicode_ws(text);
  if (trimmed.empty()) return std::optional<std::string>();
  if (char_count(trimmed) > max_chars) {
    return fail(prefix + "must be at most " + std::to_string(max_chars) + " characters.");
  }
  if (platform) {
    if (is_unsafe_link(trimmed)) return fail(prefix + "javascript: and unsafe link schemes are not allowed.");
    if (!normalize_creator_link(*platform, trimmed)) return fail(prefix + "enter a valid handle or link.");
  }
  return std::optional<std::string>(std::string(trimmed));
}

Result<std::optional<std::string>, std::string> check_optional_link(std::string_view field,
                                                                    const std::optional<std::string>& text,
                                                                    std::optional<std::string_view> platform) {
  if (!text) return std::optional<std::string>();
  return check_link_field(field, kLinkMaxChars, *text, platform);
}

}  // namespace qv::links
