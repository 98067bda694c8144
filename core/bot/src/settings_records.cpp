#include "qv/core/bot/chat_tts.hpp"
#include "qv/core/bot/counter.hpp"
#include "qv/core/bot/discord_config.hpp"
#include "qv/core/bot/loyalty_config.hpp"
#include "qv/core/bot/modules_config.hpp"
#include "qv/core/bot/welcome_config.hpp"

namespace qv::bot {

Result<LoyaltyConfig, json::Error> LoyaltyConfig::deserialize(std::string_view text) {
  return json::read_text<LoyaltyConfig>(text);
}
json::Value LoyaltyConfig::serialize() const { return json::to_value(*this); }
std::string LoyaltyConfig::to_text() const { return json::write_text(*this); }

Result<WelcomeConfig, json::Error> WelcomeConfig::deserialize(std::string_view text) {
  return json::read_text<WelcomeConfig>(text);
}
json::Value WelcomeConfig::serialize() const { return json::to_value(*this); }
std::string WelcomeConfig::to_text() const { return json::write_text(*this); }

Result<DiscordConfig, json::Error> DiscordConfig::deserialize(std::string_view text) {
  return json::read_text<DiscordConfig>(text);
}
std::string DiscordConfig::to_text() const { return json::write_text(*this); }

DiscordView DiscordView::of(const DiscordConfig& config, std::optional<std::string> webhook_hint,
                            bool vexa_go_live) {
  DiscordView view;
  view.has_webhook = webhook_hint.has_value();
  view.webhook_hint = std::move(webhook_hint);
  view.enabled = config.enabled;
  view.template_ = config.template_;
  view.mention_everyone = config.mention_everyone;
  view.vexa_go_live = vexa_go_live;
  return view;
}
json::Value DiscordView::serialize() const { return json::to_value(*this); }

Result<Toggle, json::Error> Toggle::deserialize(const json::Value& value) { return json::read_value<Toggle>(value); }
Result<RouletteConfig, json::Error> RouletteConfig::deserialize(const json::Value& value) {
  return json::read_value<RouletteConfig>(value);
}
Result<DuelConfig, json::Error> DuelConfig::deserialize(const json::Value& value) {
  return json::read_value<DuelConfig>(value);
}
Result<GameTitleConfig, json::Error> GameTitleConfig::deserialize(const json::Value& value) {
  return json::read_value<GameTitleConfig>(value);
}
Result<ShoutoutConfig, json::Error> ShoutoutConfig::deserialize(const json::Value& value) {
  return json::read_value<ShoutoutConfig>(value);
}

Result<ModulesConfig, json::Error> ModulesConfig::deserialize(std::string_view text) {
  return json::read_text<ModulesConfig>(text);
}
json::Value ModulesConfig::serialize() const { return json::to_value(*this); }
std::string ModulesConfig::to_text() const { return json::write_text(*this); }

ChatTtsConfig apply_patch(ChatTtsConfig config, const ChatTtsPatch& patch) {
  if (patch.enabled) config.enabled = *patch.enabled;
  if (patch.mode) config.mode = *patch.mode;
  if (patch.command) config.command = *patch.command;
  if (patch.cooldown_s) config.cooldown_s = *patch.cooldown_s;
  if (patch.global_cooldown_s) config.global_cooldown_s = *patch.global_cooldown_s;
  if (patch.queue_limit) config.queue_limit = *patch.queue_limit;
  if (patch.max_chars) config.max_chars = *patch.max_chars;
  if (patch.skip_links) config.skip_links = *patch.skip_links;
  if (patch.skip_emote_spam) config.skip_emote_spam = *patch.skip_emote_spam;
  return config;
}

CounterView CounterView::of(const CounterDef& def, std::int64_t value) {
  return CounterView{def.name, value, def.command, def.reply, def.enabled};
}

}  // namespace qv::bot
