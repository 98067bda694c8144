#include "qv/engine/methods/config_edits.hpp"

#include <algorithm>
#include <utility>

#include "qv/core/alerts/alert_rule_check.hpp"
#include "qv/core/bot/bot_state.hpp"
#include "qv/store/alerts/alert_rules.hpp"
#include "qv/store/chat/bot_content.hpp"
#include "qv/store/events/goals.hpp"

namespace qv::engine {
namespace {

template <class T>
using ListOf = std::vector<T> bot::BotState::*;

// Steps after the lock and the check: the write, the reload of the whole list, and the
// replacement in the shared record. A failed reload leaves the old list in place.
template <class Write, class Reload, class T>
boost::asio::awaitable<Result<std::vector<T>, EngineError>> write_and_reload(Engine engine, Write write, Reload reload,
                                                                             ListOf<T> list) {
  auto written = co_await engine.with_db(std::move(write));
  if (!written) co_return fail(std::move(written.error()));
  auto fresh = co_await reload(engine);
  if (!fresh) co_return fail(std::move(fresh.error()));
  engine.write_pipeline_state()->bot.*list = *fresh;
  co_return std::move(*fresh);
}

void run(const std::function<void()>& follow_up) {
  if (follow_up) follow_up();
}

}  // namespace

ConfigEdits::ConfigEdits(Engine engine, ConfigFollowUps follow_ups)
    : engine_(std::move(engine)), follow_ups_(std::move(follow_ups)) {}

boost::asio::awaitable<Result<alerts::AlertRule, EngineError>> ConfigEdits::save_alert_rule(alerts::AlertRule rule) {
  auto guard = co_await engine_.config_lock();
  if (auto refused = alerts::check_event_kinds(rule)) {
    co_return fail(EngineError(EngineError::Invalid{refused->message()}));
  }
  auto write = [rule](store::Db& db) { return store::save_alert_rule(db, rule); };
  auto saved = co_await write_and_reload(engine_, std::move(write), load_alert_rules, &bot::BotState::alert_rules);
  if (!saved) co_return fail(std::move(saved.error()));
  run(follow_ups_.notify_if_watching);
  co_return rule;
}

boost::asio::awaitable<Result<void, EngineError>> ConfigEdits::delete_alert_rule(std::string id) {
  auto guard = co_await engine_.config_lock();
  auto write = [id = std::move(id)](store::Db& db) { return store::delete_alert_rule(db, id); };
  auto deleted = co_await write_and_reload(engine_, std::move(write), load_alert_rules, &bot::BotState::alert_rules);
  if (!deleted) co_return fail(std::move(deleted.error()));
  run(follow_ups_.notify_if_watching);
  co_return Result<void, EngineError>();
}

boost::asio::awaitable<Result<bot::Command, EngineError>> ConfigEdits::save_command(bot::Command command) {
  auto guard = co_await engine_.config_lock();
  auto write = [command](store::Db& db) { return store::save_command(db, command); };
  auto saved = co_await write_and_reload(engine_, std::move(write), load_commands, &bot::BotState::commands);
  if (!saved) co_return fail(std::move(saved.error()));
  co_return command;
}

boost::asio::awaitable<Result<bot::Timer, EngineError>> ConfigEdits::save_timer(bot::Timer timer) {
  auto guard = co_await engine_.config_lock();
  auto write = [timer](store::Db& db) { return store::save_timer(db, timer); };
  auto saved = co_await write_and_reload(engine_, std::move(write), load_timers, &bot::BotState::timers);
  if (!saved) co_return fail(std::move(saved.error()));
  co_return timer;
}

boost::asio::awaitable<Result<bot::Goal, EngineError>> ConfigEdits::save_goal(bot::Goal goal) {
  auto guard = co_await engine_.config_lock();
  auto write = [goal](store::Db& db) { return store::save_goal(db, goal); };
  auto saved = co_await write_and_reload(engine_, std::move(write), load_goals, &bot::BotState::goals);
  if (!saved) co_return fail(std::move(saved.error()));
  const std::uint64_t seq = engine_.next_seq();
  if (follow_ups_.publish_goals) follow_ups_.publish_goals(seq);
  auto stored = std::find_if(saved->begin(), saved->end(), [&](const bot::Goal& g) { return g.id == goal.id; });
  if (stored == saved->end()) co_return goal;
  co_return std::move(*stored);
}

boost::asio::awaitable<Result<std::vector<alerts::AlertRule>, EngineError>> load_alert_rules(Engine engine) {
  auto read = [](store::Db& db) { return store::alert_rules(db); };
  co_return co_await engine.with_db(std::move(read));
}

boost::asio::awaitable<Result<std::vector<bot::Command>, EngineError>> load_commands(Engine engine) {
  auto read = [](store::Db& db) { return store::commands(db); };
  co_return co_await engine.with_db(std::move(read));
}

boost::asio::awaitable<Result<std::vector<bot::Timer>, EngineError>> load_timers(Engine engine) {
  auto read = [](store::Db& db) { return store::timers(db); };
  co_return co_await engine.with_db(std::move(read));
}

boost::asio::awaitable<Result<std::vector<bot::Goal>, EngineError>> load_goals(Engine engine) {
  auto read = [](store::Db& db) { return store::goals(db); };
  co_return co_await engine.with_db(std::move(read));
}

}  // namespace qv::engine
