#pragma once
// Wakes one waiting task, or stores one permit for the next wait when nobody waits.
// Permits do not add up: many notifications with nobody waiting leave one. A
// notification that reaches a wait which is then cancelled passes on to the next wait.
// Any thread.
#include <deque>
#include <mutex>

#include <boost/asio/awaitable.hpp>

#include "qv/rt/detail/waiter.hpp"

namespace qv::rt {

class Notify {
 public:
  Notify() = default;
  Notify(const Notify&) = delete;
  Notify& operator=(const Notify&) = delete;

  void notify_one();
  // Completes when notified, at once when a permit is stored (consuming it). Throws
  // system_error(operation_aborted) when cancelled.
  [[nodiscard]] boost::asio::awaitable<void> notified();

 private:
  struct Owner final : detail::WaitOwner {
    explicit Owner(Notify& n) : notify(n) {}
    void withdraw(const detail::Waiter* w) override;
    void pass_on() override { notify.notify_one(); }
    Notify& notify;
  };

  std::mutex mutex_;
  bool permit_ = false;
  std::deque<detail::WaiterPtr> waiters_;
  Owner owner_{*this};
};

}  // namespace qv::rt
