#include "qv/engine/features/discord_post_setup.hpp"

#include <utility>

#include "qv/core/chat/discord.hpp"
#include "qv/engine/settings/load_setting.hpp"
#include "qv/engine/settings/run_blocking.hpp"
#include "qv/rt/run_blocking.hpp"

namespace qv::engine {

Result<std::optional<std::string>, EngineError> read_discord_webhook(SecretStore& secrets) {
  auto got = secrets.get(kDiscordWebhookEntry);
  if (!got) return fail(EngineError(EngineError::Unavailable{got.error().fmt()}));
  return std::move(*got);
}

boost::asio::awaitable<Result<DiscordPostSetup, EngineError>> discord_post_setup(std::shared_ptr<store::Db> db,
                                                                                 std::shared_ptr<SecretStore> secrets,
                                                                                 PerksGoLive perks_go_live) {
  auto load = [db = std::move(db)]() -> Result<std::optional<bot::DiscordConfig>, StoreError> {
    return load_setting<bot::DiscordConfig>(*db, kDiscordSettingKey);
  };
  auto stored = co_await run_blocking(std::move(load));
  if (!stored) co_return fail(std::move(stored).error());

  auto read = [secrets = std::move(secrets)]() { return read_discord_webhook(*secrets); };
  auto joined = co_await rt::run_blocking(std::move(read));
  if (!joined) co_return fail(EngineError(EngineError::Internal{joined.error().text()}));
  if (!*joined) co_return fail(std::move(*joined).error());

  DiscordPostSetup out;
  if (*stored) out.config = std::move(**stored);
  const std::optional<std::string>& saved = **joined;
  out.webhook_saved = saved.has_value();
  if (saved) {
    if (auto checked = chat::check_discord_webhook_url(*saved)) out.webhook = std::move(*checked);
  }
  out.bot_posts_go_live = perks_go_live && perks_go_live();
  co_return out;
}

}  // namespace qv::engine
