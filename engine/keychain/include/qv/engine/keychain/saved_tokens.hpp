#pragma once
// Platform sign-ins in the secret store: one entry per platform holding the compact JSON
// of its token record. Reading tells "nothing saved" apart from "saved but unreadable
// now", and never rewrites or deletes an entry. Plain synchronous calls; any thread
// (they block while the store works).
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "qv/core/cloud/platform_tokens.hpp"
#include "qv/engine/keychain/secret_store.hpp"
#include "qv/json/read.hpp"
#include "qv/result.hpp"

namespace qv::engine {

inline constexpr std::string_view kYouTubeTokensEntry = "youtube-tokens";

// The YouTube sign-in as kept in "youtube-tokens"; `expires_at` in Unix ms.
struct YouTubeTokens {
  std::string access_token;
  std::string refresh_token;
  std::int64_t expires_at = 0;

  friend bool operator==(const YouTubeTokens&, const YouTubeTokens&) = default;
};
QV_JSON_RECORD(YouTubeTokens, field("access_token", &Self::access_token), field("refresh_token", &Self::refresh_token),
               field("expires_at", &Self::expires_at))

// What reading the saved Twitch sign-in found.
struct SavedTokens {
  struct NotSaved {
    friend bool operator==(const NotSaved&, const NotSaved&) = default;
  };
  // The store failed: a sign-in may be there but can't be read now.
  struct Unreadable {
    friend bool operator==(const Unreadable&, const Unreadable&) = default;
  };
  struct Saved {
    cloud::Tokens tokens;
    friend bool operator==(const Saved&, const Saved&) = default;
  };

  std::variant<NotSaved, Unreadable, Saved> value;

  friend bool operator==(const SavedTokens&, const SavedTokens&) = default;
};

// Reads "twitch-tokens". A text that isn't a valid record counts as not saved (silently);
// a store failure logs one warning and gives Unreadable.
[[nodiscard]] SavedTokens load_twitch_tokens(SecretStore& store);

// The Kick client's token saver: writes "kick-tokens". The error is the store's text.
[[nodiscard]] Result<void, std::string> save_kick_tokens(SecretStore& store, const cloud::KickTokens& tokens);

// Writes "youtube-tokens". The error is the store's text.
[[nodiscard]] Result<void, std::string> save_youtube_tokens(SecretStore& store, const YouTubeTokens& tokens);

}  // namespace qv::engine
