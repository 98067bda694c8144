#pragma once
// The rules for reading alert messages aloud (settings row `tts`), with the chat speech
// settings as its `chat` member. A default-built TtsPolicy is the policy in force when no
// row is stored: reading off. Plain data.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qv/core/bot/chat_tts.hpp"
#include "qv/core/events/money.hpp"
#include "qv/json/read.hpp"

namespace qv::bot {

struct TtsPolicy {
  bool enabled = false;
  std::optional<std::string> voice;  // none chosen: written as null
  // Per currency, the least a paid message must bring to be read, in minor units.
  std::vector<Money> min_amounts = {{10000, "INR"}, {200, "USD"}, {200, "EUR"}};
  std::uint64_t min_platform_value = 200;  // bits, kicks and the like
  std::uint64_t max_chars = 200;
  bool read_names = true;
  bool hold_for_approval = false;
  ChatTtsConfig chat;

  friend bool operator==(const TtsPolicy&, const TtsPolicy&) = default;
};
// A stored policy must name all but `voice` and `chat`: one missing a rule is refused, not
// filled in, so the engine never reads aloud under rules the user did not set.
QV_JSON_RECORD(TtsPolicy,
               field("enabled", &Self::enabled),
               field("voice", &Self::voice),
               field("min_amounts", &Self::min_amounts),
               field("min_platform_value", &Self::min_platform_value),
               field("max_chars", &Self::max_chars),
               field("read_names", &Self::read_names),
               field("hold_for_approval", &Self::hold_for_approval),
               field("chat", &Self::chat, defaulted))

}  // namespace qv::bot
