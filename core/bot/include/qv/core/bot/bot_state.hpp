#pragma once
// The engine's record of the chat bot's configuration and runtime data. A default-built
// BotState has empty lists and maps and every configuration record at its defaults; the
// saved state loader then puts the stored records in place. The engine guards it with its
// own lock; the record itself is plain data.
#include <string>
#include <unordered_map>
#include <vector>

#include "qv/core/alerts/alert_rule.hpp"
#include "qv/core/bot/ban_list.hpp"
#include "qv/core/bot/command.hpp"
#include "qv/core/bot/filter_config.hpp"
#include "qv/core/bot/goal.hpp"
#include "qv/core/bot/loyalty_config.hpp"
#include "qv/core/bot/panic_config.hpp"
#include "qv/core/bot/platform_status.hpp"
#include "qv/core/bot/timer.hpp"
#include "qv/core/bot/tts_policy.hpp"
#include "qv/core/bot/welcome_config.hpp"
#include "qv/core/settings/engine_settings.hpp"

namespace qv::bot {

struct BotState {
  settings::EngineSettings settings;
  std::vector<alerts::AlertRule> alert_rules;  // in stored order
  FilterConfig filters;
  TtsPolicy tts;
  std::vector<Command> commands;
  std::vector<Timer> timers;
  BanList ban_list;
  PanicConfig panic;
  std::vector<Goal> goals;
  LoyaltyConfig loyalty;
  WelcomeConfig welcome;
  // By service name: "twitch", "youtube", "kick", "facebook", "obs", "relay".
  std::unordered_map<std::string, PlatformStatus> statuses;

  friend bool operator==(const BotState&, const BotState&) = default;
};

}  // namespace qv::bot
