#pragma once
// What a go-live post to Discord would use, gathered without side effects: the stored
// `discord` settings, the saved webhook (checked) and whether the Discord bot posts
// go-live itself. Await on the runtime; the store and keychain reads run on the
// blocking pool.
#include <memory>
#include <optional>
#include <string>

#include <boost/asio/awaitable.hpp>

#include "qv/core/bot/discord_config.hpp"
#include <functional>

#include "qv/engine/keychain/secret_store.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"
#include "qv/store/db.hpp"

namespace qv::engine {

inline constexpr std::string_view kDiscordSettingKey = "discord";
inline constexpr std::string_view kDiscordWebhookEntry = "discord-webhook";

struct DiscordPostSetup {
  bot::DiscordConfig config;
  // The saved address when it passes the webhook check.
  std::optional<std::string> webhook;
  // An address is saved, whether or not it passed.
  bool webhook_saved = false;
  bool bot_posts_go_live = false;
  friend bool operator==(const DiscordPostSetup&, const DiscordPostSetup&) = default;
};

// The keychain entry `discord-webhook`; a keychain failure is 422 "unavailable" with
// its text. Blocking.
[[nodiscard]] Result<std::optional<std::string>, EngineError> read_discord_webhook(SecretStore& secrets);

// The `go_live` flag of the unsent Discord perks, copied under their lock.
using PerksGoLive = std::function<bool()>;

// Store and keychain errors fail the call; an address that fails the check does not.
[[nodiscard]] boost::asio::awaitable<Result<DiscordPostSetup, EngineError>> discord_post_setup(
    std::shared_ptr<store::Db> db, std::shared_ptr<SecretStore> secrets, PerksGoLive perks_go_live);

}  // namespace qv::engine
