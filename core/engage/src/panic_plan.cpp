#include "qv/core/engage/panic_plan.hpp"

#include <algorithm>

#include "qv/text/char_props.hpp"
#include "qv/text/utf8.hpp"

namespace qv::engage {

namespace {

constexpr std::uint32_t kMaxSlowModeSeconds = 120;
constexpr std::uint32_t kMaxFollowersMinutes = 129'600;  // 90 days
constexpr std::size_t kMaxHotkeyChars = 40;

bool has_control_char(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const DecodedChar c = decode_char(text, i);
    if (is_control(c.value)) return true;
    i += c.size;
  }
  return false;
}

}  // namespace

std::optional<std::string> check_panic_config(const bot::PanicConfig& config) {
  if (config.slow_mode_seconds > kMaxSlowModeSeconds)
    return "slow_mode_seconds: slow mode is 1 to 120 seconds (0 leaves it alone).";
  if (config.followers_only_minutes > kMaxFollowersMinutes)
    return "followers_only_minutes: followers-only can be up to 90 days.";
  if (char_count(config.hotkey) > kMaxHotkeyChars || has_control_char(config.hotkey))
    return "hotkey: a shortcut like Ctrl+Shift+P, up to 40 characters.";
  return std::nullopt;
}

PanicPlan chat_mode_actions(const bot::PanicConfig& config, const std::vector<PlatformModeSupport>& platforms,
                            bool on) {
  std::vector<ChatModeChange> changes;
  if (config.followers_only) changes.push_back({ChatMode::FollowersOnly, config.followers_only_minutes, on});
  if (config.emote_only) changes.push_back({ChatMode::EmoteOnly, std::nullopt, on});
  if (config.subscribers_only) changes.push_back({ChatMode::SubscribersOnly, std::nullopt, on});
  if (config.slow_mode_seconds != 0) changes.push_back({ChatMode::Slow, config.slow_mode_seconds, on});

  PanicPlan plan;
  plan.platforms.reserve(platforms.size());
  for (const auto& [platform, supported] : platforms) {
    PlatformChatModes entry{.platform = platform, .apply = {}, .unsupported = {}};
    for (const ChatModeChange& change : changes) {
      if (std::ranges::find(supported, change.mode) != supported.end())
        entry.apply.push_back(change);
      else
        entry.unsupported.push_back(change.mode);
    }
    plan.platforms.push_back(std::move(entry));
  }
  plan.pause_alerts = on && config.pause_alerts;
  plan.pause_tts = on && config.pause_tts;
  plan.hold_new_accounts = on && config.hold_new_accounts;
  return plan;
}

}  // namespace qv::engage
