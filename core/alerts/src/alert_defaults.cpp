#include "qv/core/alerts/alert_defaults.hpp"

#include <array>
#include <utility>

namespace qv::alerts {
namespace {

struct DefaultRule {
  std::string_view id;
  std::string_view name;
  std::string_view kind;
  std::string_view title;
};

constexpr std::array<DefaultRule, 8> kDefaultRules{{
    {"follow", "Follows", "follow", "{name} followed!"},
    {"sub", "Subscriptions", "subscription", "{name} subscribed for {months_text}!"},
    {"gift", "Gifted subs", "gift_batch", "{name} gifted {count_text}!"},
    {"bits", "Bits and KICKs", "platform_gift", "{name} sent {value}!"},
    {"superchat", "Super Chats", "paid_message", "{name} sent {amount}!"},
    {"tip", "Tips", "tip", "{name} tipped {amount}!"},
    {"raid", "Raids", "raid", "{name} is raiding with {viewers_text}!"},
    {"redeem", "Channel points", "reward_redemption", "{name} redeemed {reward}"},
}};

constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kSounds{{
    {"follow", "glint"},
    {"subscription", "cascade"},
    {"gift_batch", "bloom"},
    {"platform_gift", "tally"},
    {"paid_message", "tally"},
    {"tip", "tally"},
    {"raid", "lift"},
    {"reward_redemption", "pebble"},
}};

}  // namespace

Variation Variation::default_named(std::string id, std::string title) {
  Variation v;
  v.id = std::move(id);
  v.name = "Default";
  v.priority = 0;
  v.weight = 1;
  v.title = std::move(title);
  v.body = "{message}";
  v.volume = 70;
  v.duration_ms = 7000;
  v.tts = false;
  v.layout = "stack";
  v.anim = kDefaultVariationAnim;
  return v;
}

std::optional<std::string_view> alert_kind_sound(std::string_view event_type) {
  for (const auto& [kind, sound] : kSounds) {
    if (kind == event_type) return sound;
  }
  return std::nullopt;
}

AlertRule default_rule(std::string id, std::string name, std::string_view event_type, std::string title) {
  Variation look = Variation::default_named(id + "-default", std::move(title));
  if (const auto sound = alert_kind_sound(event_type)) look.sound = "builtin:" + std::string(*sound);
  AlertRule rule;
  rule.id = std::move(id);
  rule.name = std::move(name);
  rule.enabled = true;
  rule.kinds = {std::string(event_type)};
  rule.interrupt = false;
  rule.variations.push_back(std::move(look));
  return rule;
}

std::vector<AlertRule> default_alert_rules() {
  std::vector<AlertRule> rules;
  rules.reserve(kDefaultRules.size());
  for (const DefaultRule& r : kDefaultRules) {
    rules.push_back(default_rule(std::string(r.id), std::string(r.name), r.kind, std::string(r.title)));
  }
  return rules;
}

}  // namespace qv::alerts
