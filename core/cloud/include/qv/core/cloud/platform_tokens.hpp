#pragma once
// What a platform granted at sign-in, as kept in the keychain ("twitch-tokens",
// "kick-tokens"), and the OAuth token answers they are made from. These hold secrets:
// there is no stream output for them, and reading errors never quote a token (a token
// member takes any string, so its value never shows up in an error's found-text).
// Plain values; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qv/json/error.hpp"
#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv::cloud {

inline constexpr std::string_view kTwitchTokensEntry = "twitch-tokens";
inline constexpr std::string_view kKickTokensEntry = "kick-tokens";

// Twitch tokens; `expires_at` in Unix ms.
struct Tokens {
  std::string access_token;
  std::string refresh_token;
  std::int64_t expires_at = 0;
  std::vector<std::string> scopes;

  friend bool operator==(const Tokens&, const Tokens&) = default;
};
QV_JSON_RECORD(Tokens, field("access_token", &Self::access_token), field("refresh_token", &Self::refresh_token),
               field("expires_at", &Self::expires_at), field("scopes", &Self::scopes))

// Kick tokens, handed over by the relay with `expires_at` already in Unix ms.
struct KickTokens {
  std::string access_token;
  std::string refresh_token;
  std::int64_t expires_at = 0;

  friend bool operator==(const KickTokens&, const KickTokens&) = default;
};
QV_JSON_RECORD(KickTokens, field("access_token", &Self::access_token), field("refresh_token", &Self::refresh_token),
               field("expires_at", &Self::expires_at))

// The scopes a Kick session carries; Kick's saved sign-in keeps no list of its own.
inline constexpr std::string_view kKickScopes[] = {
    "user:read",      "channel:read", "chat:write",          "events:subscribe",
    "moderation:ban", "moderation:chat_message:manage",      "channel:rewards:read",
    "kicks:read",     "channel:write", "streamkey:read"};
[[nodiscard]] std::vector<std::string> kick_scopes();

namespace twitch {

struct TokenResponse {
  std::string access_token;
  std::string refresh_token;
  std::int64_t expires_in = 0;  // seconds; zero and negative are read as given
  std::vector<std::string> scope;

  friend bool operator==(const TokenResponse&, const TokenResponse&) = default;
};
QV_JSON_RECORD(TokenResponse, field("access_token", &Self::access_token),
               field("refresh_token", &Self::refresh_token), field("expires_in", &Self::expires_in),
               field("scope", &Self::scope, defaulted))

}  // namespace twitch

namespace youtube {

struct TokenResponse {
  std::string access_token;
  std::optional<std::string> refresh_token;  // a refresh may come without one
  std::int64_t expires_in = 0;

  friend bool operator==(const TokenResponse&, const TokenResponse&) = default;
};
QV_JSON_RECORD(TokenResponse, field("access_token", &Self::access_token),
               field("refresh_token", &Self::refresh_token), field("expires_in", &Self::expires_in))

}  // namespace youtube

// Token lifetimes are held between ten minutes and these ceilings, whatever the answer says.
inline constexpr std::int64_t kMinTokenSeconds = 600;
inline constexpr std::int64_t kTwitchMaxTokenSeconds = 31'536'000;
inline constexpr std::int64_t kYouTubeMaxTokenSeconds = 86'400;

// The expiry in Unix ms: received_at_ms plus expires_in clamped to [600, max_seconds]
// seconds, saturating at the ends of i64.
[[nodiscard]] std::int64_t token_expiry(std::int64_t received_at_ms, std::int64_t expires_in,
                                        std::int64_t max_seconds);

// The tokens to keep from a Twitch answer received at received_at_ms.
[[nodiscard]] Tokens tokens_from(twitch::TokenResponse response, std::int64_t received_at_ms);

// The whole body of a 2xx token answer.
[[nodiscard]] Result<twitch::TokenResponse, json::Error> read_twitch_token_response(std::string_view body);
[[nodiscard]] Result<youtube::TokenResponse, json::Error> read_youtube_token_response(std::string_view body);

// The compact keychain texts.
[[nodiscard]] std::string write_tokens(const Tokens& tokens);
[[nodiscard]] std::string write_kick_tokens(const KickTokens& tokens);

}  // namespace qv::cloud
