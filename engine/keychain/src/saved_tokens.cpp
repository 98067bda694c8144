#include "qv/engine/keychain/saved_tokens.hpp"

#include <utility>

#include "qv/log.hpp"

namespace qv::engine {

SavedTokens load_twitch_tokens(SecretStore& store) {
  auto text = store.get(cloud::kTwitchTokensEntry);
  if (!text) {
    log::warn("quorvel_engine::accounts", "the saved sign-in couldn't be read from the keychain; it is kept",
              {{"error", text.error().fmt()}, {"key", cloud::kTwitchTokensEntry}});
    return {SavedTokens::Unreadable{}};
  }
  if (!*text) return {SavedTokens::NotSaved{}};
  // A damaged record reads as no sign-in; the entry stays as it is.
  auto tokens = json::read_text<cloud::Tokens>(**text);
  if (!tokens) return {SavedTokens::NotSaved{}};
  return {SavedTokens::Saved{std::move(*tokens)}};
}

Result<void, std::string> save_kick_tokens(SecretStore& store, const cloud::KickTokens& tokens) {
  auto stored = store.set(cloud::kKickTokensEntry, cloud::write_kick_tokens(tokens));
  if (!stored) return fail(stored.error().fmt());
  return {};
}

Result<void, std::string> save_youtube_tokens(SecretStore& store, const YouTubeTokens& tokens) {
  auto stored = store.set(kYouTubeTokensEntry, json::write_text(tokens));
  if (!stored) return fail(stored.error().fmt());
  return {};
}

}  // namespace qv::engine
