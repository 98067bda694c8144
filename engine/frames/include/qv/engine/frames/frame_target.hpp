#pragma once
// FrameTarget: which overlays a numbered frame is for. The overlay socket decides which
// pages each form reaches. Plain value; any thread.
#include <cstdint>
#include <string>
#include <variant>

namespace qv::engine {

namespace target {
// Every overlay.
struct All {
  bool operator==(const All&) const = default;
};
// Chat widgets: message deletions and chat clears.
struct Chat {
  bool operator==(const Chat&) const = default;
};
// Alert playback.
struct Alerts {
  bool operator==(const Alerts&) const = default;
};
// Exactly one overlay, by its identifier.
struct Overlay {
  std::string id;
  bool operator==(const Overlay&) const = default;
};
// Overlays holding a widget of this kind.
struct Widget {
  std::uint8_t kind = 0;
  bool operator==(const Widget&) const = default;
};
struct Music {
  bool operator==(const Music&) const = default;
};
}  // namespace target

using FrameTarget =
    std::variant<target::All, target::Chat, target::Alerts, target::Overlay, target::Widget, target::Music>;

// Widget kind numbers, in the order of the widget kinds.
namespace widget_kind {
inline constexpr std::uint8_t alerts = 0;
inline constexpr std::uint8_t chat = 1;
inline constexpr std::uint8_t events = 2;
inline constexpr std::uint8_t goal = 3;
inline constexpr std::uint8_t label = 4;
inline constexpr std::uint8_t viewers = 5;
inline constexpr std::uint8_t poll = 6;
inline constexpr std::uint8_t giveaway = 7;
inline constexpr std::uint8_t end_credits = 8;
inline constexpr std::uint8_t emote_wall = 9;
inline constexpr std::uint8_t chat_highlight = 10;
inline constexpr std::uint8_t counter = 11;
inline constexpr std::uint8_t layer = 12;
}  // namespace widget_kind

}  // namespace qv::engine
