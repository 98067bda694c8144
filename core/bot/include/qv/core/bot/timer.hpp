#pragma once
// A timer: a message the bot posts in chat at an interval. Stored as one row of `timers`;
// the API form is the same record. Plain data.
#include <cstdint>
#include <string>
#include <vector>

#include "qv/core/events/platform.hpp"
#include "qv/json/read.hpp"

namespace qv::bot {

struct Timer {
  std::string id;
  std::string name;
  std::string message;
  std::uint32_t every_min = 0;
  std::uint32_t min_chat_lines = 0;  // chat messages needed since the last post
  std::vector<Platform> platforms;   // empty: Twitch, YouTube and Kick
  bool enabled = false;

  friend bool operator==(const Timer&, const Timer&) = default;
};
QV_JSON_RECORD(Timer,
               field("id", &Self::id, defaulted),
               field("name", &Self::name),
               field("message", &Self::message),
               field("every_min", &Self::every_min),
               field("min_chat_lines", &Self::min_chat_lines),
               field("platforms", &Self::platforms, defaulted),
               field("enabled", &Self::enabled))

}  // namespace qv::bot
