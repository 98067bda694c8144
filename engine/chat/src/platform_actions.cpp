#include <chrono>
#include <variant>

#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "chat_steps.hpp"
#include "qv/connector/connector.hpp"
#include "qv/core/chat/reply_text.hpp"
#include "qv/engine/chat/chat_host.hpp"
#include "qv/engine/chat/chat_state.hpp"
#include "qv/log.hpp"
#include "qv/rt/spawn.hpp"

namespace qv::engine::chat_steps {

namespace asio = boost::asio;

namespace {

constexpr std::chrono::seconds kLookupDeadline{2};

void log_failure(const ConnectorError& error, std::string_view what) {
  log::warn(kLogTarget, "platform action failed", {{"err", error.text()}, {"what", what}});
}

// Parameters by value: each task outlives the frame that started it.
asio::awaitable<void> post(std::shared_ptr<Connector> connector, std::string text,
                           std::optional<std::string> reply_to, std::string what) {
  auto sent = co_await connector->send_chat(std::move(text), std::move(reply_to));
  if (!sent) log_failure(sent.error(), what);
}

asio::awaitable<void> post_auto_reply(std::shared_ptr<Connector> connector, std::shared_ptr<ChatState> state,
                                      Platform platform, std::string text, std::optional<std::string> reply_to,
                                      std::int64_t now_ms) {
  auto sent = co_await connector->send_chat(std::move(text), std::move(reply_to));
  if (sent) co_return;
  if (const auto* limited = std::get_if<ConnectorError::RateLimited>(&sent.error().kind)) {
    std::lock_guard lock(state->budget_mutex);
    state->budget.pause(platform, limited->seconds == 0 ? 1 : limited->seconds, now_ms);
  }
  log_failure(sent.error(), "send an auto-reply");
}

asio::awaitable<void> remove(std::shared_ptr<Connector> connector, std::string message_id) {
  auto done = co_await connector->delete_message(std::move(message_id));
  if (!done) log_failure(done.error(), "delete a message");
}

asio::awaitable<void> ban(std::shared_ptr<Connector> connector, std::string user_id, std::string reason,
                          std::string what) {
  auto done = co_await connector->ban_user(std::move(user_id), std::move(reason));
  if (!done) log_failure(done.error(), what);
}

asio::awaitable<void> time_out(std::shared_ptr<Connector> connector, std::string user_id, std::uint32_t seconds,
                               std::string reason) {
  auto done = co_await connector->timeout_user(std::move(user_id), seconds, std::move(reason));
  if (!done) log_failure(done.error(), "time someone out");
}

asio::awaitable<Result<std::optional<std::string>, ConnectorError>> lookup(std::shared_ptr<Connector> connector,
                                                                          std::string login) {
  co_return co_await connector->lookup_user(std::move(login));
}

asio::awaitable<void> deadline(std::chrono::steady_clock::duration span) {
  asio::steady_timer timer(co_await asio::this_coro::executor, span);
  boost::system::error_code ec;
  co_await timer.async_wait(asio::redirect_error(asio::use_awaitable, ec));
}

}  // namespace

asio::awaitable<void> reply_in_chat(ChatHost& host, const Event& event, std::string text, std::string_view what) {
  auto connector = host.connector(event.platform);
  if (!connector) co_return;
  co_await send_chat_action(std::move(connector), chat::sanitize_chat_reply(text), event.source_id, what);
}

asio::awaitable<void> send_chat_action(std::shared_ptr<Connector> connector, std::string text,
                                       std::optional<std::string> reply_to, std::string_view what) {
  auto ex = co_await asio::this_coro::executor;
  rt::spawn(ex, post(std::move(connector), std::move(text), std::move(reply_to), std::string(what)));
}

asio::awaitable<void> auto_reply_action(ChatHost& host, std::shared_ptr<Connector> connector, Platform platform,
                                        std::string text, std::optional<std::string> reply_to) {
  auto ex = co_await asio::this_coro::executor;
  rt::spawn(ex, post_auto_reply(std::move(connector), host.chat_state(), platform, std::move(text),
                                std::move(reply_to), host.now_ms()));
}

asio::awaitable<void> delete_action(std::shared_ptr<Connector> connector, std::string message_id) {
  auto ex = co_await asio::this_coro::executor;
  rt::spawn(ex, remove(std::move(connector), std::move(message_id)));
}

asio::awaitable<void> ban_action(std::shared_ptr<Connector> connector, std::string user_id, std::string reason,
                                 std::string_view what) {
  auto ex = co_await asio::this_coro::executor;
  rt::spawn(ex, ban(std::move(connector), std::move(user_id), std::move(reason), std::string(what)));
}

asio::awaitable<void> timeout_action(std::shared_ptr<Connector> connector, std::string user_id,
                                     std::uint32_t seconds, std::string reason) {
  auto ex = co_await asio::this_coro::executor;
  rt::spawn(ex, time_out(std::move(connector), std::move(user_id), seconds, std::move(reason)));
}

asio::awaitable<std::optional<std::string>> lookup_user_game(std::shared_ptr<Connector> connector,
                                                             std::string login) {
  using namespace asio::experimental::awaitable_operators;
  auto raced = co_await (lookup(std::move(connector), std::move(login)) || deadline(kLookupDeadline));
  if (raced.index() == 1) co_return std::nullopt;
  auto found = std::move(std::get<0>(raced));
  if (!found) {
    log::debug(kLogTarget, "couldn't look up a shoutout's game", {{"err", found.error().text()}});
    co_return std::nullopt;
  }
  co_return std::move(*found);
}

}  // namespace qv::engine::chat_steps
