#pragma once
// A smart-moderation suggestion as the user sees it: the data of a "smart_mod" live frame
// and an element of the smart-moderation list answer. Plain value; any thread.
#include <cstdint>
#include <optional>
#include <string>

#include "qv/core/events/platform.hpp"
#include "qv/core/show/suggestion_members.hpp"
#include "qv/json/value.hpp"

namespace qv::show {

struct ModSuggestion {
  std::string id;
  Platform platform = Platform::Twitch;
  std::optional<std::string> user_id;
  std::optional<std::string> login;
  std::string name;
  std::string text;
  std::optional<std::string> message_id;
  std::string action;
  std::string category;
  std::string reason;
  double confidence = 0.0;  // 0–1; a value that isn't finite is written as null
  std::int64_t at = 0;      // Unix ms
  SuggestionState state = SuggestionState::Suggested;
  std::optional<std::string> done;  // the action carried out
  std::optional<std::string> by;
  std::optional<std::uint32_t> seconds;  // a timeout's length
  std::optional<std::string> error;

  bool operator==(const ModSuggestion&) const = default;
};

// All seventeen members, absent ones as null, sorted by name.
[[nodiscard]] json::Value mod_suggestion_value(const ModSuggestion& s);

}  // namespace qv::show
