#pragma once
// The go-live announcement posted to the saved Discord webhook (settings row `discord`),
// and the answer that joins it with the webhook's and the relay's state. The webhook
// address itself lives in the keychain, never here. Plain data.
#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "qv/json/read.hpp"

namespace qv::bot {

inline constexpr std::string_view kDefaultLiveAnnouncement =
    R"({name} is live on {platform}! {title|default:"Come hang out."} {url})";

struct DiscordConfig {
  bool enabled = true;
  std::string template_ = std::string(kDefaultLiveAnnouncement);
  bool mention_everyone = false;

  [[nodiscard]] static Result<DiscordConfig, json::Error> deserialize(std::string_view text);
  // A value tree only (a text converts to a Value as well, so this one is a template).
  template <std::same_as<json::Value> V>
  [[nodiscard]] static Result<DiscordConfig, json::Error> deserialize(const V& value) {
    return json::read_value<DiscordConfig>(value);
  }
  [[nodiscard]] std::string to_text() const;

  friend bool operator==(const DiscordConfig&, const DiscordConfig&) = default;
};
QV_JSON_RECORD(DiscordConfig,
               field("enabled", &Self::enabled, defaulted),
               field("template", &Self::template_, defaulted),
               field("mention_everyone", &Self::mention_everyone, defaulted))

[[nodiscard]] inline DiscordConfig default_live_announcement() { return {}; }

// Written only.
struct DiscordView {
  bool has_webhook = false;
  std::optional<std::string> webhook_hint;  // null when no webhook is saved
  bool enabled = true;
  std::string template_;
  bool mention_everyone = false;
  bool vexa_go_live = false;  // as the relay last reported; false until it has

  [[nodiscard]] static DiscordView of(const DiscordConfig& config, std::optional<std::string> webhook_hint,
                                      bool vexa_go_live);
  [[nodiscard]] json::Value serialize() const;
};
QV_JSON_RECORD(DiscordView,
               field("has_webhook", &Self::has_webhook),
               field("webhook_hint", &Self::webhook_hint),
               field("enabled", &Self::enabled),
               field("template", &Self::template_),
               field("mention_everyone", &Self::mention_everyone),
               field("vexa_go_live", &Self::vexa_go_live))

}  // namespace qv::bot
