#include "qv/rt/detail/waiter.hpp"

#include <atomic>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/associated_cancellation_slot.hpp>
#include <boost/asio/associated_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/execution/outstanding_work.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/prefer.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace asio = boost::asio;

namespace qv::rt::detail {

namespace {
enum State : std::uint8_t { s_waiting, s_woken, s_delivered, s_cancelled, s_abandoned };
// The completion handler of `co_await async_initiate<use_awaitable_t<>, void(bool)>`.
using Handler = asio::detail::awaitable_handler<asio::any_io_executor, bool>;
}  // namespace

class Waiter : public std::enable_shared_from_this<Waiter> {
 public:
  explicit Waiter(std::shared_ptr<WaitOwner> o) : owner(std::move(o)) {}

  std::shared_ptr<WaitOwner> owner;
  std::atomic<std::uint8_t> state{s_waiting};
  // Set before the waiter is enlisted; taken once by the single posted resume.
  std::optional<Handler> handler;
  std::optional<asio::any_io_executor> work;
};

namespace {

// Runs on the waiter's executor.
void resume_now(WaiterPtr w) {
  std::uint8_t expected = s_woken;
  const bool ok = w->state.compare_exchange_strong(expected, s_delivered, std::memory_order_acq_rel);
  Handler h = std::move(*w->handler);
  w->handler.reset();
  w->work.reset();
  w.reset();
  std::move(h)(ok);
}

void post_resume(WaiterPtr w) {
  asio::any_io_executor ex = *w->work;
  asio::post(ex, [w = std::move(w)]() mutable { resume_now(std::move(w)); });
}

void cancel(const WaiterPtr& w) {
  std::uint8_t expected = s_waiting;
  if (w->state.compare_exchange_strong(expected, s_cancelled, std::memory_order_acq_rel)) {
    if (w->owner) w->owner->withdraw(w.get());
    post_resume(w);
    return;
  }
  expected = s_woken;
  if (w->state.compare_exchange_strong(expected, s_abandoned, std::memory_order_acq_rel)) {
    // The resume is already on its way and will report the cancellation.
    if (w->owner) w->owner->pass_on();
  }
}

}  // namespace

bool wake(const WaiterPtr& w) {
  std::uint8_t expected = s_waiting;
  if (!w->state.compare_exchange_strong(expected, s_woken, std::memory_order_acq_rel)) {
    return false;
  }
  post_resume(w);
  return true;
}

void wake_all(std::vector<WaiterPtr>& list) {
  // Waiters on one executor are resumed by one posted function: one hand-off to a
  // worker instead of one per waiter.
  std::vector<WaiterPtr> batch;
  auto flush = [&batch] {
    if (batch.empty()) return;
    asio::any_io_executor ex = *batch.front()->work;
    asio::post(ex, [b = std::move(batch)]() mutable {
      for (auto& w : b) resume_now(std::move(w));
    });
    batch.clear();
  };
  for (auto& w : list) {
    std::uint8_t expected = s_waiting;
    if (!w->state.compare_exchange_strong(expected, s_woken, std::memory_order_acq_rel)) continue;
    if (!batch.empty() && *batch.front()->work != *w->work) flush();
    batch.push_back(std::move(w));
  }
  flush();
  list.clear();
}

bool may_skip_suspend() {
  thread_local unsigned streak = 0;
  if (++streak < 64) return true;
  streak = 0;
  return false;
}

namespace {
struct Initiation {
  WaiterPtr waiter;
  EnlistRef enlist;

  void operator()(Handler handler) const {
    auto slot = asio::get_associated_cancellation_slot(handler);
    waiter->work.emplace(
        asio::prefer(handler.get_executor(), asio::execution::outstanding_work.tracked));
    waiter->handler.emplace(std::move(handler));
    if (slot.is_connected()) {
      // Weak: a waiter its owner dropped unwoken goes away with its coroutine.
      slot.assign([w = std::weak_ptr<Waiter>(waiter)](asio::cancellation_type) {
        if (auto alive = w.lock()) cancel(alive);
      });
    }
    if (!enlist(waiter)) wake(waiter);
  }
};
}  // namespace

// Not a coroutine itself: the operation runs when the caller awaits it, while the
// caller's enlist step is still alive in its frame.
asio::awaitable<bool> suspend(EnlistRef enlist, std::shared_ptr<WaitOwner> owner) {
  return asio::async_initiate<const asio::use_awaitable_t<>&, void(bool)>(
      Initiation{std::make_shared<Waiter>(std::move(owner)), enlist}, asio::use_awaitable);
}

}  // namespace qv::rt::detail

#if defined(__SANITIZE_THREAD__)
// Asio frees reference-counted executors after a release decrement and an acquire
// fence; ThreadSanitizer does not model fences and reports every such free as a race.
extern "C" const char* __tsan_default_suppressions() {
  return "race:boost::asio::execution::detail::shared_target_executor\n";
}
#endif
