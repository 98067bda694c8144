#include "qv/rt/notify.hpp"

#include <algorithm>

#include <boost/asio/error.hpp>
#include <boost/system/system_error.hpp>

#include "qv/rt/detail/cancelled.hpp"

namespace qv::rt {

namespace detail {
void throw_cancelled() {
  throw boost::system::system_error(boost::asio::error::operation_aborted);
}
}  // namespace detail

void Notify::notify_one() {
  for (;;) {
    detail::WaiterPtr w;
    {
      std::lock_guard lock(mutex_);
      if (waiters_.empty()) {
        permit_ = true;
        return;
      }
      w = std::move(waiters_.front());
      waiters_.pop_front();
    }
    // Woken outside the lock and without touching `this` afterwards: the woken task
    // may destroy the notifier at once.
    if (detail::wake(w)) return;
  }
}

void Notify::Owner::withdraw(const detail::Waiter* w) {
  std::lock_guard lock(notify.mutex_);
  std::erase_if(notify.waiters_, [w](const detail::WaiterPtr& p) { return p.get() == w; });
}

boost::asio::awaitable<void> Notify::notified() {
  if (detail::may_skip_suspend()) {
    std::lock_guard lock(mutex_);
    if (permit_) {
      permit_ = false;
      co_return;
    }
  }
  auto enlist = [this](const detail::WaiterPtr& w) {
    std::lock_guard lock(mutex_);
    if (permit_) {
      permit_ = false;
      return false;
    }
    waiters_.push_back(w);
    return true;
  };
  if (!co_await detail::suspend(enlist, detail::borrowed_owner(&owner_))) {
    detail::throw_cancelled();
  }
}

}  // namespace qv::rt
