#pragma once
// The engine's shared live record (its `config` field): the app settings and the chat
// bot's configuration as loaded at start, the active alert design, the per-platform
// viewer counts and live flags, and the connector status map. One reader-writer lock
// guards it all; the event pipelines hold the read side for one event. Plain data.
#include <cstdint>
#include <map>
#include <optional>

#include "qv/core/bot/bot_state.hpp"
#include "qv/core/designs/design.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/engine/features/session_tally.hpp"

namespace qv::engine {

struct PipelineState {
  // bot.settings is the app settings record ("engine"); bot.tts the chat speech policy;
  // bot.filters, panic, loyalty, ban_list, commands, timers, goals, welcome and
  // alert_rules the rest of the stored bot configuration; bot.statuses the connector
  // status map, keyed by the service's lower-case name.
  bot::BotState bot;
  // The active alert design, when one is chosen and loads.
  std::optional<designs::Design> active_alert_design;
  // The last viewer count each platform reported.
  std::map<Platform, std::uint64_t> viewer_counts;
  // Kept by the viewer tracking.
  std::map<Platform, std::uint8_t> viewer_flags;
  // Whether each platform's stream is live now.
  std::map<Platform, bool> live;
  // What the current stream took in; its start is the stream's start time.
  SessionTally session;
  // Set while panic mode is on.
  bool panic_active = false;
};

}  // namespace qv::engine
