#pragma once
// Starting tasks on the runtime.
//
// - spawn: a detached task. One that throws ends alone; the failure is logged as
//   "task panicked" and nothing restarts it.
// - spawn_abortable: the same, with a handle that stops it at its next wait.
// - spawn_and_join: starts a task of its own and awaits its end. The task is not tied
//   to the caller: it runs to its end even when the caller is cancelled or goes away.
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/this_coro.hpp>

#include "qv/result.hpp"
#include "qv/rt/detail/waiter.hpp"
#include "qv/rt/join_error.hpp"

namespace qv::rt {

void spawn(boost::asio::any_io_executor ex, boost::asio::awaitable<void> task);

// Stops a task started by spawn_abortable. Copyable; any thread. Dropping it leaves the
// task running.
class AbortHandle {
 public:
  // Cancels the task's current (or next) wait; the task ends there. A finished task is
  // left alone.
  void abort() const;
  [[nodiscard]] bool is_finished() const;

  struct State;
  explicit AbortHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}

 private:
  std::shared_ptr<State> state_;
};

[[nodiscard]] AbortHandle spawn_abortable(boost::asio::any_io_executor ex,
                                          boost::asio::awaitable<void> task);

namespace detail {

template <class T>
struct JoinCall {
  std::uint64_t id = next_task_id();
  std::optional<Result<T, JoinError>> outcome;
  WaiterPtr waiter;
};

template <class T>
boost::asio::awaitable<void> run_joined(boost::asio::awaitable<T> task,
                                        std::shared_ptr<JoinCall<T>> call) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
      call->outcome.emplace();
    } else {
      T value = co_await std::move(task);
      call->outcome.emplace(std::move(value));
    }
  } catch (const std::exception& e) {
    call->outcome.emplace(fail(JoinError::panicked(call->id, e.what())));
  } catch (...) {
    call->outcome.emplace(fail(JoinError::panicked(call->id, "unknown exception")));
  }
  auto waiter = std::move(call->waiter);
  wake(waiter);
}

}  // namespace detail

template <class T>
[[nodiscard]] boost::asio::awaitable<Result<T, JoinError>> spawn_and_join(
    boost::asio::awaitable<T> task) {
  auto call = std::make_shared<detail::JoinCall<T>>();
  auto ex = co_await boost::asio::this_coro::executor;
  auto enlist = [&](const detail::WaiterPtr& w) {
    call->waiter = w;
    boost::asio::co_spawn(ex, detail::run_joined(std::move(task), call), boost::asio::detached);
    return true;
  };
  const bool done = co_await detail::suspend(enlist, nullptr);
  if (!done) co_return fail(JoinError::cancelled(call->id));
  co_return std::move(*call->outcome);
}

}  // namespace qv::rt
