#include "qv/store/state/saved_state.hpp"

#include <array>
#include <string_view>
#include <utility>

#include "qv/store/alerts/alert_queue_state.hpp"
#include "qv/store/alerts/alert_rules.hpp"
#include "qv/store/chat/autoreplies.hpp"
#include "qv/store/chat/bot_content.hpp"
#include "qv/store/chat/welcome_settings.hpp"
#include "qv/store/events/goals.hpp"
#include "qv/store/state/bot_settings.hpp"

namespace qv::store {
namespace {

constexpr std::array<std::string_view, 6> kStatusServices = {"twitch", "youtube", "kick",
                                                             "facebook", "obs", "relay"};

}  // namespace

Result<LoadedState, StoreError> load_saved_state(Db& db) {
  auto engine = QV_TRY(load_setting_document(db, kEngineSettingKey, settings::EngineSettings{}));
  auto rules = QV_TRY(alert_rules(db));
  auto filters = QV_TRY(load_setting_document(db, kFilterSettingKey, bot::FilterConfig{}));
  auto tts = QV_TRY(load_setting_document(db, kTtsSettingKey, bot::TtsPolicy{}));
  auto command_list = QV_TRY(commands(db));
  auto timer_list = QV_TRY(timers(db));
  auto bans = QV_TRY(load_ban_list(db));
  auto panic = QV_TRY(load_panic_config(db));
  auto goal_list = QV_TRY(goals(db));
  auto loyalty = QV_TRY(load_loyalty_config(db));
  auto welcome = QV_TRY(load_welcome_config(db));

  LoadedState out;
  bot::BotState& bot = out.bot;
  bot.settings = std::move(engine);
  bot.alert_rules = std::move(rules);
  bot.filters = std::move(filters);
  bot.tts = std::move(tts);
  bot.commands = std::move(command_list);
  bot.timers = std::move(timer_list);
  bot.ban_list = std::move(bans);
  bot.panic = std::move(panic);
  bot.goals = std::move(goal_list);
  bot.loyalty = std::move(loyalty);
  bot.welcome = std::move(welcome);
  for (std::string_view service : kStatusServices) bot.statuses.emplace(service, bot::PlatformStatus::off());

  auto queue = QV_TRY(load_alert_queue(db));
  if (queue) out.alert_queue = std::move(*queue);
  return out;
}

}  // namespace qv::store
