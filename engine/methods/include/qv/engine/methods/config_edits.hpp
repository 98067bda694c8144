#pragma once
// The edits of the lists the event pipelines read on every event: alert rules, chat
// commands, timers and goals. Each edit holds the configuration lock from its first step
// to its last: check, write through the store, read the whole list back, put exactly that
// list into the shared record, then run its follow-up. A list in the shared record is
// never patched in place, so it always equals its table after a successful edit.
// Coroutines on the async runtime; the store work runs on the blocking pool.
#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "qv/core/alerts/alert_rule.hpp"
#include "qv/core/bot/command.hpp"
#include "qv/core/bot/goal.hpp"
#include "qv/core/bot/timer.hpp"
#include "qv/engine/engine.hpp"
#include "qv/errors/engine_error.hpp"
#include "qv/result.hpp"

namespace qv::engine {

// What follows an edit and lives outside this folder. An empty slot does nothing.
struct ConfigFollowUps {
  // Wakes the diagnostics watch when it waits for configuration changes.
  std::function<void()> notify_if_watching;
  // Sends the goal frames of the goal list now held, numbered `seq`
  // (AlertPipeline::publish_goals fits).
  std::function<void(std::uint64_t seq)> publish_goals;
};

class ConfigEdits {
 public:
  ConfigEdits(Engine engine, ConfigFollowUps follow_ups);

  // Refused with EngineError::Invalid and the rule check's text before anything is
  // written. A stored id keeps its place; a new one goes last. Returns the rule given.
  [[nodiscard]] boost::asio::awaitable<Result<alerts::AlertRule, EngineError>> save_alert_rule(alerts::AlertRule rule);
  // A rule id that isn't stored fails with the store's not-found error for "alert rule".
  [[nodiscard]] boost::asio::awaitable<Result<void, EngineError>> delete_alert_rule(std::string id);
  // The store checks the names, the reply and clashes with other commands.
  [[nodiscard]] boost::asio::awaitable<Result<bot::Command, EngineError>> save_command(bot::Command command);
  [[nodiscard]] boost::asio::awaitable<Result<bot::Timer, EngineError>> save_timer(bot::Timer timer);
  // The goal as stored (a stored goal keeps its progress), or the one given when the list
  // read back lacks it. Sends the goal frames with a fresh sequence number while the
  // configuration lock is still held, so the frames leave in the order of the edits.
  [[nodiscard]] boost::asio::awaitable<Result<bot::Goal, EngineError>> save_goal(bot::Goal goal);

 private:
  Engine engine_;
  ConfigFollowUps follow_ups_;
};

// The whole lists as stored, read on the blocking pool: rules by position then id (the
// default rules are written first when the table was never seeded); commands, timers and
// goals in the order they were first saved.
[[nodiscard]] boost::asio::awaitable<Result<std::vector<alerts::AlertRule>, EngineError>> load_alert_rules(
    Engine engine);
[[nodiscard]] boost::asio::awaitable<Result<std::vector<bot::Command>, EngineError>> load_commands(Engine engine);
[[nodiscard]] boost::asio::awaitable<Result<std::vector<bot::Timer>, EngineError>> load_timers(Engine engine);
[[nodiscard]] boost::asio::awaitable<Result<std::vector<bot::Goal>, EngineError>> load_goals(Engine engine);

}  // namespace qv::engine
