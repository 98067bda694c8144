#pragma once
// Runs blocking work (SQL, files, child processes, DNS) on the runtime's elastic
// blocking pool and awaits it from a coroutine on the runtime.
//
//   auto rows = co_await qv::rt::run_blocking([db] { return db.list_accounts(); });
//
// The job owns what it uses. A job that has started runs to its end even when the
// awaiting coroutine is cancelled or goes away; its outcome is then dropped. A job that
// throws gives JoinError "task {id} panicked with message {what}"; a job dropped unrun
// because the runtime shut down gives "task {id} was cancelled".
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/execution/context.hpp>
#include <boost/asio/query.hpp>
#include <boost/asio/this_coro.hpp>

#include "qv/result.hpp"
#include "qv/rt/detail/blocking_job.hpp"
#include "qv/rt/detail/waiter.hpp"
#include "qv/rt/join_error.hpp"

namespace qv::rt {

namespace detail {

template <class R>
struct BlockingCall {
  std::uint64_t id = next_task_id();
  std::optional<Result<R, JoinError>> outcome;
  WaiterPtr waiter;
};

template <class R, class F>
class BlockingJobOf final : public BlockingJob {
 public:
  BlockingJobOf(std::shared_ptr<BlockingCall<R>> call, F f)
      : call_(std::move(call)), f_(std::move(f)) {}

  void run() override {
    try {
      if constexpr (std::is_void_v<R>) {
        f_();
        call_->outcome.emplace();
      } else {
        call_->outcome.emplace(f_());
      }
    } catch (const std::exception& e) {
      call_->outcome.emplace(fail(JoinError::panicked(call_->id, e.what())));
    } catch (...) {
      call_->outcome.emplace(fail(JoinError::panicked(call_->id, "unknown exception")));
    }
    finish();
  }

  void drop() override {
    call_->outcome.emplace(fail(JoinError::cancelled(call_->id)));
    finish();
  }

 private:
  void finish() {
    auto waiter = std::move(call_->waiter);
    wake(waiter);
  }

  std::shared_ptr<BlockingCall<R>> call_;
  F f_;
};

}  // namespace detail

template <class F, class R = std::invoke_result_t<F&>>
[[nodiscard]] boost::asio::awaitable<Result<R, JoinError>> run_blocking(F f) {
  auto call = std::make_shared<detail::BlockingCall<R>>();
  auto ex = co_await boost::asio::this_coro::executor;
  auto& ctx = boost::asio::query(ex, boost::asio::execution::context);
  auto enlist = [&](const detail::WaiterPtr& w) {
    call->waiter = w;
    detail::submit_blocking(ctx, std::make_unique<detail::BlockingJobOf<R, F>>(call, std::move(f)));
    return true;
  };
  const bool done = co_await detail::suspend(enlist, nullptr);
  if (!done) co_return fail(JoinError::cancelled(call->id));
  co_return std::move(*call->outcome);
}

}  // namespace qv::rt
