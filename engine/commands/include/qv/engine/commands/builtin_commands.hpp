#pragma once
// The answers of the chat bot's built-in commands: 8-ball, dice, uptime, watch time,
// follow age, shoutout, the hand-over of game and title, roulette and duels. The chat
// pipeline decides who may run a command and posts the answer; this only answers. Runs
// on the runtime; store work goes to the blocking pool.
//
//   BuiltinTools tools;   // kept for the life of the engine (it holds the duel book)
//   auto reply = co_await answer_builtin_command(engine, event, speaker, modules, request, tools);
#include <boost/asio/awaitable.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "qv/core/bot/modules_config.hpp"
#include "qv/core/chat/builtin_command.hpp"
#include "qv/core/events/actor.hpp"
#include "qv/core/events/event.hpp"
#include "qv/engine/chat/chat_host.hpp"
#include "qv/engine/commands/duel_book.hpp"
#include "qv/engine/engine.hpp"

namespace qv::engine {

// The show runner's answer to "!game" and "!title" (speaker, modules, command, rest,
// privileged); none: no answer.
using GameTitleCommand = std::function<boost::asio::awaitable<std::optional<std::string>>(
    Engine, Actor, bot::ModulesConfig, chat::BuiltinCommand, std::string, bool)>;

// What the commands share between messages, and the sources they draw on.
struct BuiltinTools {
  std::shared_ptr<DuelBook> duels = std::make_shared<DuelBook>();
  // 64 random bits per draw; the OS source by default.
  std::function<std::uint64_t()> random;
  // Wall clock, Unix ms.
  std::function<std::int64_t()> now;
  GameTitleCommand game_title;
  // How long a platform may take to answer a lookup.
  std::chrono::steady_clock::duration platform_deadline = std::chrono::seconds(3);

  BuiltinTools();
};

// The reply text, or none for silence. Never fails; the quote command is answered by
// the chat pipeline itself and gets none here. Only the event's platform is read. The
// references are borrowed until the answer is ready.
[[nodiscard]] boost::asio::awaitable<std::optional<std::string>> answer_builtin_command(
    Engine engine, const Event& message, const Actor& speaker, const bot::ModulesConfig& modules,
    const BuiltinRequest& request, const BuiltinTools& tools);

}  // namespace qv::engine
