#include "qv/core/cloud/platform_tokens.hpp"

#include <algorithm>
#include <iterator>
#include <limits>
#include <utility>

namespace qv::cloud {

std::int64_t token_expiry(std::int64_t received_at_ms, std::int64_t expires_in, std::int64_t max_seconds) {
  const std::int64_t seconds = std::clamp(expires_in, kMinTokenSeconds, std::max(kMinTokenSeconds, max_seconds));
  const std::int64_t ms = seconds * 1000;
  std::int64_t at = 0;
  if (__builtin_add_overflow(received_at_ms, ms, &at)) return std::numeric_limits<std::int64_t>::max();
  return at;
}

Tokens tokens_from(twitch::TokenResponse response, std::int64_t received_at_ms) {
  return Tokens{
      .access_token = std::move(response.access_token),
      .refresh_token = std::move(response.refresh_token),
      .expires_at = token_expiry(received_at_ms, response.expires_in, kTwitchMaxTokenSeconds),
      .scopes = std::move(response.scope),
  };
}

Result<twitch::TokenResponse, json::Error> read_twitch_token_response(std::string_view body) {
  return json::read_text<twitch::TokenResponse>(body);
}

Result<youtube::TokenResponse, json::Error> read_youtube_token_response(std::string_view body) {
  return json::read_text<youtube::TokenResponse>(body);
}

std::string write_tokens(const Tokens& tokens) { return json::write_text(tokens); }

std::string write_kick_tokens(const KickTokens& tokens) { return json::write_text(tokens); }

std::vector<std::string> kick_scopes() { return {std::begin(kKickScopes), std::end(kKickScopes)}; }

}  // namespace qv::cloud
