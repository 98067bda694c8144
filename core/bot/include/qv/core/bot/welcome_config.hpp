#pragma once
// The welcome for first-time chatters and the mark for returning viewers (settings row
// `welcome`). Every member may be left out; a default-built record is the default
// settings. Plain data.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "qv/json/read.hpp"

namespace qv::bot {

inline constexpr std::string_view kDefaultWelcome = "Welcome to the stream, {user}! Glad you're here.";

struct WelcomeConfig {
  bool enabled = false;
  std::string template_ = std::string(kDefaultWelcome);
  bool returning_badge = true;
  std::uint32_t returning_days = 30;

  [[nodiscard]] static Result<WelcomeConfig, json::Error> deserialize(std::string_view text);
  // A value tree only (a text converts to a Value as well, so this one is a template).
  template <std::same_as<json::Value> V>
  [[nodiscard]] static Result<WelcomeConfig, json::Error> deserialize(const V& value) {
    return json::read_value<WelcomeConfig>(value);
  }
  [[nodiscard]] json::Value serialize() const;
  [[nodiscard]] std::string to_text() const;

  friend bool operator==(const WelcomeConfig&, const WelcomeConfig&) = default;
};
QV_JSON_RECORD(WelcomeConfig,
               field("enabled", &Self::enabled, defaulted),
               field("template", &Self::template_, defaulted),
               field("returning_badge", &Self::returning_badge, defaulted),
               field("returning_days", &Self::returning_days, defaulted))

}  // namespace qv::bot
