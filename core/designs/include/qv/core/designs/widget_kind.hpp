#pragma once
// What an overlay widget shows. The value is the kind's number (0-12), which also
// orders the names in reader errors. Plain value; any thread.
#include <cstdint>
#include <string_view>

#include "qv/json/enum.hpp"

namespace qv::designs {

enum class WidgetKind : std::uint8_t {
  Alerts,
  Chat,
  Events,
  Goal,
  Label,
  Viewers,
  Poll,
  Giveaway,
  EndCredits,
  EmoteWall,
  ChatHighlight,
  Counter,
  Layer,
};
QV_JSON_ENUM(WidgetKind, "alerts", "chat", "events", "goal", "label", "viewers", "poll", "giveaway", "end_credits",
             "emote_wall", "chat_highlight", "counter", "layer")

// "alerts" ... "layer".
[[nodiscard]] constexpr std::string_view widget_kind_name(WidgetKind k) {
  return qv::json::enum_of<WidgetKind>.name_of(k);
}

}  // namespace qv::designs
