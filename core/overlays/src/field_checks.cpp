#include "qv/core/overlays/field_checks.hpp"

#include <cctype>

#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::overlays {
namespace {

bool is_hex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

bool is_asset_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '/' || c == '-';
}

}  // namespace

bool is_colour(std::string_view text) {
  if (text == "transparent") return true;
  if (text.empty() || text[0] != '#') return false;
  const std::string_view digits = text.substr(1);
  const std::size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  for (char c : digits) {
    if (!is_hex(c)) return false;
  }
  return true;
}

bool is_plain_name(std::string_view text) {
  const std::size_t count = char_count(text);
  if (count < 1 || count > 60) return false;
  if (trim_unicode_ws(text).size() != text.size()) return false;
  bool after_space = false;
  for (std::size_t at = 0; at < text.size();) {
    const DecodedChar ch = decode_char(text, at);
    at += ch.size;
    if (!ch.valid) return false;
    if (ch.value == U' ') {
      if (after_space) return false;
      after_space = true;
      continue;
    }
    after_space = false;
    if (ch.value != U'-' && !is_alphanumeric(ch.value)) return false;
  }
  return true;
}

bool is_media_ref(std::string_view text) {
  constexpr std::string_view kAsset = "asset:";
  if (text.starts_with(kAsset)) {
    const std::string_view path = text.substr(kAsset.size());
    if (path.empty() || path.size() > 200 || path.front() == '/') return false;
    if (path.find("..") != std::string_view::npos || path.find("//") != std::string_view::npos) return false;
    for (char c : path) {
      if (!is_asset_char(c)) return false;
    }
    return true;
  }
  if (text.empty() || text.size() > 64) return false;
  for (char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) return false;
  }
  return true;
}

std::string quote_cut(std::string_view text) {
  std::string out = "\"";
  out += truncate_chars(text, 40);
  out += '"';
  return out;
}

Check check_font_name(std::string_view path, std::string_view text) {
  if (is_plain_name(text)) return {};
  return fail(std::string(path) + ": " + quote_cut(text) + " isn't a font name (letters, digits, spaces and hyphens).");
}

Check check_media_ref(std::string_view path, std::string_view text) {
  if (is_media_ref(text)) return {};
  return fail(std::string(path) + ": " + quote_cut(text) + " isn't a file from your media library.");
}

}  // namespace qv::overlays
