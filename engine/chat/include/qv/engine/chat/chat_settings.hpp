#pragma once
// The engine's chat settings and live facts as one chat message sees them: a snapshot
// taken under the pipeline state's read lock and shared, never changed, so a message in
// progress keeps the settings it started with. Plain value; any thread.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qv/core/bot/ban_list.hpp"
#include "qv/core/bot/command.hpp"
#include "qv/core/bot/filter_config.hpp"
#include "qv/core/bot/loyalty_config.hpp"
#include "qv/core/bot/modules_config.hpp"
#include "qv/core/bot/panic_config.hpp"
#include "qv/core/bot/welcome_config.hpp"
#include "qv/core/events/platform.hpp"
#include "qv/core/show/scenes_config.hpp"

namespace qv::engine {

struct ChatSettings {
  bool bot_enabled = true;
  bool auto_ban_on_sight = true;
  bool panic_active = false;
  bot::PanicConfig panic;
  bot::FilterConfig filter;
  bot::BanList ban_list;
  std::vector<bot::Command> commands;  // in list order
  bot::WelcomeConfig welcome;
  bot::LoyaltyConfig loyalty;
  bot::ModulesConfig modules;
  show::ScenesConfig scenes;
  std::map<Platform, bool> live;                 // platform -> live now
  std::map<Platform, std::string> channel_name;  // the connected account's name
  // The user's own accounts: (platform, user id).
  std::set<std::pair<Platform, std::string>> own_accounts;
  std::optional<std::int64_t> stream_started_at;  // Unix ms

  [[nodiscard]] bool is_live(Platform platform) const {
    auto it = live.find(platform);
    return it != live.end() && it->second;
  }
  [[nodiscard]] bool any_live() const {
    for (const auto& [platform, on] : live) {
      if (on) return true;
    }
    return false;
  }
};

}  // namespace qv::engine
