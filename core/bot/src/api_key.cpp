#include "qv/core/bot/api_key.hpp"

#include <algorithm>

#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"
#include "qv/text/white_space.hpp"

namespace qv::bot {
namespace {

constexpr std::size_t kMaxNameChars = 60;
constexpr std::size_t kPrefixChars = 15;

bool has_control_char(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const DecodedChar c = decode_char(text, at);
    if (is_control(c.value)) return true;
    at += c.size;
  }
  return false;
}

}  // namespace

Result<std::string, std::string> check_api_key_name(std::string_view name) {
  const std::string_view trimmed = trim_unicode_ws(name);
  if (trimmed.empty()) return fail(std::string("API key name cannot be empty."));
  if (char_count(trimmed) > kMaxNameChars) return fail(std::string("API key name must be 60 characters or fewer."));
  if (has_control_char(trimmed)) return fail(std::string("API key name cannot contain control characters."));
  return std::string(trimmed);
}

Result<std::vector<ApiKeyScope>, std::string> normalize_api_key_scopes(const std::vector<ApiKeyScope>& scopes) {
  if (scopes.empty()) return fail(std::string("Pick at least one scope for the API key."));
  std::vector<ApiKeyScope> out = scopes;
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::string api_key_prefix(std::string_view key) { return std::string(truncate_chars(key, kPrefixChars)) + "..."; }

}  // namespace qv::bot
