#pragma once
// Panic mode: the check of its settings, and the plan of chat-mode changes and pauses
// that turning it on or off carries out. Pure; any thread.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qv/core/bot/panic_config.hpp"
#include "qv/core/events/event_enums.hpp"
#include "qv/core/events/platform.hpp"

namespace qv::engage {

// One change of a platform's chat mode. `value` is minutes for followers-only and
// seconds for slow mode; none for the other modes.
struct ChatModeChange {
  ChatMode mode = ChatMode::FollowersOnly;
  std::optional<std::uint32_t> value;
  bool on = false;

  friend bool operator==(const ChatModeChange&, const ChatModeChange&) = default;
};

struct PlatformChatModes {
  Platform platform = Platform::Twitch;
  std::vector<ChatModeChange> apply;  // the changes this platform can make, in plan order
  std::vector<ChatMode> unsupported;  // the modes it can't set, in plan order

  friend bool operator==(const PlatformChatModes&, const PlatformChatModes&) = default;
};

struct PanicPlan {
  std::vector<PlatformChatModes> platforms;  // in the order the platforms were given
  bool pause_alerts = false;
  bool pause_tts = false;
  bool hold_new_accounts = false;

  friend bool operator==(const PanicPlan&, const PanicPlan&) = default;
};

// A connected platform with the chat modes its connector can set.
using PlatformModeSupport = std::pair<Platform, std::vector<ChatMode>>;

// Nothing when valid, else the first rule's message.
[[nodiscard]] std::optional<std::string> check_panic_config(const bot::PanicConfig& config);

// The changes followers-only, emote-only, subscribers-only, slow mode (each when
// enabled), all carrying `on`, split per platform by what it supports. The pause and
// hold flags follow the config only when turning on.
[[nodiscard]] PanicPlan chat_mode_actions(const bot::PanicConfig& config,
                                          const std::vector<PlatformModeSupport>& platforms, bool on);

}  // namespace qv::engage
