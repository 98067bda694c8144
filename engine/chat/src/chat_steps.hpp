#pragma once
// The steps of the chat pipeline that its entry points share: platform actions, the
// sub-steps for counters, points, votes and giveaways, and the store work they need.
// Runs on the pipeline task.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "qv/core/bot/counter.hpp"
#include "qv/core/chat/counter.hpp"
#include "qv/core/engage/poll.hpp"
#include "qv/core/events/actor.hpp"
#include "qv/core/events/event.hpp"
#include "qv/core/templates/template.hpp"
#include "qv/errors/store_error.hpp"
#include "qv/result.hpp"
#include "qv/store/viewers/viewer_writes.hpp"
#include "qv/engine/chat/chat_outcome.hpp"

namespace qv {
class Connector;
}  // namespace qv
namespace qv::store {
class Db;
}  // namespace qv::store

namespace qv::engine {

class ChatHost;
class ChatState;
struct ChatSettings;

namespace chat_steps {

inline constexpr std::string_view kLogTarget = "quorvel_engine::pipeline";

// The chat message inside a ChatMessage event; the event kind is checked by the caller.
[[nodiscard]] const kinds::ChatMessage& chat_of(const Event& event);
[[nodiscard]] bool is_mod(const Actor& sender);
// "twitch:123", or the display name when the sender has no user id.
[[nodiscard]] std::string sender_key(Platform platform, const Actor& sender);

// --- platform actions (detached; a failure logs "platform action failed") --------------
// Sends the text on the platform the message came from, answering it.
[[nodiscard]] boost::asio::awaitable<void> reply_in_chat(ChatHost& host, const Event& event, std::string text,
                                                         std::string_view what = "answer a command");
[[nodiscard]] boost::asio::awaitable<void> send_chat_action(std::shared_ptr<Connector> connector, std::string text,
                                                            std::optional<std::string> reply_to,
                                                            std::string_view what);
// A refusal for rate limits pauses the platform's auto-replies.
[[nodiscard]] boost::asio::awaitable<void> auto_reply_action(ChatHost& host, std::shared_ptr<Connector> connector,
                                                             Platform platform, std::string text,
                                                             std::optional<std::string> reply_to);
[[nodiscard]] boost::asio::awaitable<void> delete_action(std::shared_ptr<Connector> connector,
                                                         std::string message_id);
[[nodiscard]] boost::asio::awaitable<void> ban_action(std::shared_ptr<Connector> connector, std::string user_id,
                                                      std::string reason, std::string_view what);
[[nodiscard]] boost::asio::awaitable<void> timeout_action(std::shared_ptr<Connector> connector,
                                                          std::string user_id, std::uint32_t seconds,
                                                          std::string reason);
// The game the user last played, if the platform answers within 2 seconds.
[[nodiscard]] boost::asio::awaitable<std::optional<std::string>> lookup_user_game(
    std::shared_ptr<Connector> connector, std::string login);

// --- sub-steps --------------------------------------------------------------------------
[[nodiscard]] std::optional<engage::VoteOutcome> count_chat_vote(ChatState& state, const Event& event,
                                                                 std::string_view text, const std::string& key,
                                                                 std::int64_t now_ms);
[[nodiscard]] boost::asio::awaitable<void> enter_giveaway(ChatHost& host, const Event& event, const Actor& sender,
                                                          std::string key);
[[nodiscard]] boost::asio::awaitable<void> run_counter_command(ChatHost& host, const Event& event,
                                                               const Actor& sender, bot::CounterDef def,
                                                               std::vector<std::string> args, bool mod,
                                                               std::string key);
// Whether the message was a points command.
[[nodiscard]] boost::asio::awaitable<bool> run_points_command(ChatHost& host, const Event& event,
                                                              const Actor& sender, std::string text);
// The answer of "!quote …"; none for a change asked by someone who may not make it.
[[nodiscard]] boost::asio::awaitable<std::optional<std::string>> answer_quote_command(ChatHost& host,
                                                                                    const Actor& sender,
                                                                                    std::string rest,
                                                                                    bool privileged);
// `uptime` (only while live) and `uptime_text`.
void add_uptime(templates::TemplateValues& values, const ChatSettings& settings, std::int64_t now_ms);

// The sender's viewer record as the intake noted it in the same blocking job as the
// event's insert; `seen` is empty when that failed.
struct NotedChatter {
  std::optional<store::ChatterSeen> seen;
};
// chat_message_pipeline with the viewer record already noted (none: note it here).
[[nodiscard]] boost::asio::awaitable<ChatOutcome> chat_message_steps(ChatHost& host, const Event& event,
                                                                    IntakeState& intake,
                                                                    std::optional<NotedChatter> noted);

// --- store work (blocking) ---------------------------------------------------------------
// The new value, clamped to ±1,000,000,000.
[[nodiscard]] Result<std::int64_t, StoreError> change_counter(store::Db& db, const std::string& name,
                                                              chat::CounterAction action);
// Whether a label widget of some overlay shows the counter.
[[nodiscard]] Result<bool, StoreError> label_uses_counter(store::Db& db, const std::string& name);
// The balance, or none for an unknown viewer or one without a balance.
[[nodiscard]] Result<std::optional<std::int64_t>, StoreError> points_balance(store::Db& db, Platform platform,
                                                                             const std::string& user_id);

}  // namespace chat_steps
}  // namespace qv::engine
