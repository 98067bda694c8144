#pragma once
// The chat bot's ten built-in modules: an on/off switch each, and settings for four.
// Every member at both levels may be left out; default-built records are the defaults.
// Plain data.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "qv/json/read.hpp"

namespace qv::bot {

inline constexpr std::string_view kDefaultShoutout = "Go show some love to {target}! {target_game_note} {url}";

struct Toggle {
  bool enabled = true;

  [[nodiscard]] static Result<Toggle, json::Error> deserialize(const json::Value& value);
  friend bool operator==(const Toggle&, const Toggle&) = default;
};
QV_JSON_RECORD(Toggle, field("enabled", &Self::enabled, defaulted))

struct RouletteConfig {
  bool enabled = false;
  std::int64_t min_bet = 10;
  std::int64_t max_bet = 10000;
  std::uint8_t win_percent = 45;

  [[nodiscard]] static Result<RouletteConfig, json::Error> deserialize(const json::Value& value);
  friend bool operator==(const RouletteConfig&, const RouletteConfig&) = default;
};
QV_JSON_RECORD(RouletteConfig,
               field("enabled", &Self::enabled, defaulted),
               field("min_bet", &Self::min_bet, defaulted),
               field("max_bet", &Self::max_bet, defaulted),
               field("win_percent", &Self::win_percent, defaulted))

struct DuelConfig {
  bool enabled = false;
  std::int64_t max_bet = 10000;
  std::uint32_t accept_s = 60;

  [[nodiscard]] static Result<DuelConfig, json::Error> deserialize(const json::Value& value);
  friend bool operator==(const DuelConfig&, const DuelConfig&) = default;
};
QV_JSON_RECORD(DuelConfig,
               field("enabled", &Self::enabled, defaulted),
               field("max_bet", &Self::max_bet, defaulted),
               field("accept_s", &Self::accept_s, defaulted))

struct GameTitleConfig {
  bool enabled = true;
  bool mods_can_change = true;

  [[nodiscard]] static Result<GameTitleConfig, json::Error> deserialize(const json::Value& value);
  friend bool operator==(const GameTitleConfig&, const GameTitleConfig&) = default;
};
QV_JSON_RECORD(GameTitleConfig,
               field("enabled", &Self::enabled, defaulted),
               field("mods_can_change", &Self::mods_can_change, defaulted))

struct ShoutoutConfig {
  bool enabled = true;
  std::string template_ = std::string(kDefaultShoutout);

  [[nodiscard]] static Result<ShoutoutConfig, json::Error> deserialize(const json::Value& value);
  friend bool operator==(const ShoutoutConfig&, const ShoutoutConfig&) = default;
};
QV_JSON_RECORD(ShoutoutConfig,
               field("enabled", &Self::enabled, defaulted),
               field("template", &Self::template_, defaulted))

struct ModulesConfig {
  Toggle eight_ball;
  RouletteConfig roulette;
  DuelConfig duel;
  Toggle dice;
  Toggle followage;
  Toggle watchtime;
  Toggle uptime;
  GameTitleConfig game_title;
  ShoutoutConfig shoutout;
  Toggle quotes;

  // From the text of the settings row or from the merged request body.
  [[nodiscard]] static Result<ModulesConfig, json::Error> deserialize(std::string_view text);
  // A value tree only (a text converts to a Value as well, so this one is a template).
  template <std::same_as<json::Value> V>
  [[nodiscard]] static Result<ModulesConfig, json::Error> deserialize(const V& value) {
    return json::read_value<ModulesConfig>(value);
  }
  [[nodiscard]] json::Value serialize() const;
  [[nodiscard]] std::string to_text() const;

  friend bool operator==(const ModulesConfig&, const ModulesConfig&) = default;
};
QV_JSON_RECORD(ModulesConfig,
               field("eight_ball", &Self::eight_ball, defaulted),
               field("roulette", &Self::roulette, defaulted),
               field("duel", &Self::duel, defaulted),
               field("dice", &Self::dice, defaulted),
               field("followage", &Self::followage, defaulted),
               field("watchtime", &Self::watchtime, defaulted),
               field("uptime", &Self::uptime, defaulted),
               field("game_title", &Self::game_title, defaulted),
               field("shoutout", &Self::shoutout, defaulted),
               field("quotes", &Self::quotes, defaulted))

}  // namespace qv::bot
