#pragma once
// An automation: a trigger (`When`, internally tagged by `type`), the steps it runs, a
// switch and a cooldown. The rules travel together as one JSON array, stored pretty in
// `automations.json`. Plain data.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "qv/core/bot/automation_step.hpp"
#include "qv/json/read.hpp"

namespace qv::bot {
namespace when {

struct Follow {
  friend bool operator==(const Follow&, const Follow&) = default;
};
QV_JSON_RECORD_NAMED(Follow, "When::Follow")

struct Raid {
  std::uint32_t min = 0;  // smallest raid that fires; 0 for any
  friend bool operator==(const Raid&, const Raid&) = default;
};
QV_JSON_RECORD_NAMED(Raid, "When::Raid", field("min", &Self::min, defaulted))

struct Sub {
  friend bool operator==(const Sub&, const Sub&) = default;
};
QV_JSON_RECORD_NAMED(Sub, "When::Sub")

struct Support {
  friend bool operator==(const Support&, const Support&) = default;
};
QV_JSON_RECORD_NAMED(Support, "When::Support")

struct Reward {
  std::string name;  // empty: any reward
  friend bool operator==(const Reward&, const Reward&) = default;
};
QV_JSON_RECORD_NAMED(Reward, "When::Reward", field("name", &Self::name, defaulted))

struct Chat {
  std::string text;
  bool anyone = false;  // false: moderators only
  friend bool operator==(const Chat&, const Chat&) = default;
};
QV_JSON_RECORD_NAMED(Chat, "When::Chat", field("text", &Self::text), field("anyone", &Self::anyone, defaulted))

struct LiveStart {
  friend bool operator==(const LiveStart&, const LiveStart&) = default;
};
QV_JSON_RECORD_NAMED(LiveStart, "When::LiveStart")

struct LiveEnd {
  friend bool operator==(const LiveEnd&, const LiveEnd&) = default;
};
QV_JSON_RECORD_NAMED(LiveEnd, "When::LiveEnd")

struct Scene {
  std::string name;
  friend bool operator==(const Scene&, const Scene&) = default;
};
QV_JSON_RECORD_NAMED(Scene, "When::Scene", field("name", &Self::name))

struct Every {
  std::uint32_t minutes = 0;
  friend bool operator==(const Every&, const Every&) = default;
};
QV_JSON_RECORD_NAMED(Every, "When::Every", field("minutes", &Self::minutes))

}  // namespace when

using When = std::variant<when::Follow, when::Raid, when::Sub, when::Support, when::Reward, when::Chat,
                          when::LiveStart, when::LiveEnd, when::Scene, when::Every>;
// Declared beside the alternatives, where lookup on the variant finds it.
namespace when {
QV_JSON_TAGGED(When, "When", "type", "follow", "raid", "sub", "support", "reward", "chat", "live_start",
               "live_end", "scene", "every")
}  // namespace when

struct Rule {
  std::string id;
  std::string name;
  bool on = true;
  When when;
  std::vector<Step> then;
  std::uint32_t cooldown_s = 10;

  friend bool operator==(const Rule&, const Rule&) = default;
};
QV_JSON_RECORD(Rule,
               field("id", &Self::id),
               field("name", &Self::name),
               field("on", &Self::on, defaulted),
               field("when", &Self::when),
               field("then", &Self::then, defaulted),
               field("cooldown_s", &Self::cooldown_s, defaulted))

// The whole list from `automations.json` or a request body; one bad rule fails it all.
[[nodiscard]] Result<std::vector<Rule>, json::Error> parse_rule_list(std::string_view text);
// The pretty text stored as `automations.json`.
[[nodiscard]] std::string write_rule_list(const std::vector<Rule>& rules);
// The array that the API answers carry.
[[nodiscard]] json::Value rule_list_to_value(const std::vector<Rule>& rules);

}  // namespace qv::bot
