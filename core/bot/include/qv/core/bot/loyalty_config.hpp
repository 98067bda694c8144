#pragma once
// Loyalty points settings (settings row `loyalty`). Every member may be left out; a
// default-built record is the default settings. Plain data.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "qv/json/read.hpp"

namespace qv::bot {

struct LoyaltyConfig {
  bool enabled = true;
  std::string name = "points";
  std::uint32_t per_interval = 10;
  std::uint32_t interval_min = 5;
  std::uint32_t follow_bonus = 50;
  std::uint32_t sub_bonus = 250;
  std::uint32_t tip_bonus = 100;
  std::uint32_t raid_bonus = 100;

  // From the text of a settings row or from a merged request body.
  [[nodiscard]] static Result<LoyaltyConfig, json::Error> deserialize(std::string_view text);
  // A value tree only (a text converts to a Value as well, so this one is a template).
  template <std::same_as<json::Value> V>
  [[nodiscard]] static Result<LoyaltyConfig, json::Error> deserialize(const V& value) {
    return json::read_value<LoyaltyConfig>(value);
  }
  // The value form that the API answers carry.
  [[nodiscard]] json::Value serialize() const;
  // The compact text that the settings row holds.
  [[nodiscard]] std::string to_text() const;

  friend bool operator==(const LoyaltyConfig&, const LoyaltyConfig&) = default;
};
QV_JSON_RECORD(LoyaltyConfig,
               field("enabled", &Self::enabled, defaulted),
               field("name", &Self::name, defaulted),
               field("per_interval", &Self::per_interval, defaulted),
               field("interval_min", &Self::interval_min, defaulted),
               field("follow_bonus", &Self::follow_bonus, defaulted),
               field("sub_bonus", &Self::sub_bonus, defaulted),
               field("tip_bonus", &Self::tip_bonus, defaulted),
               field("raid_bonus", &Self::raid_bonus, defaulted))

}  // namespace qv::bot
