#pragma once
// The panic-mode plan: what the one-press lockdown does, and its global shortcut.
// Plain data. A default-built PanicConfig is the plan used when no `panic` row is stored.
#include <cstdint>
#include <string>

#include "qv/json/read.hpp"

namespace qv::bot {

struct PanicConfig {
  bool followers_only = true;
  std::uint32_t followers_only_minutes = 10;
  bool emote_only = false;
  std::uint32_t slow_mode_seconds = 10;  // 0: slow mode stays off
  bool hold_new_accounts = true;
  bool pause_alerts = true;
  bool pause_tts = true;
  std::string hotkey = "Ctrl+Alt+Shift+P";  // empty: no shortcut
  bool subscribers_only = false;

  friend bool operator==(const PanicConfig&, const PanicConfig&) = default;
};
// A stored plan without `hotkey` has no shortcut, unlike the plan for a missing row.
QV_JSON_RECORD(PanicConfig,
               field("followers_only", &Self::followers_only),
               field("followers_only_minutes", &Self::followers_only_minutes),
               field("emote_only", &Self::emote_only),
               field("slow_mode_seconds", &Self::slow_mode_seconds),
               field("hold_new_accounts", &Self::hold_new_accounts),
               field("pause_alerts", &Self::pause_alerts),
               field("pause_tts", &Self::pause_tts),
               field("hotkey", &Self::hotkey, defaults_to("")),
               field("subscribers_only", &Self::subscribers_only, defaulted))

}  // namespace qv::bot
