#pragma once
// A watched value: senders replace it, receivers read the latest and wait for changes.
// Every send is a change (it advances the version), also when the value is equal. A
// receiver remembers the version it has seen; its wait ends when the version differs
// or when every sender is gone (closed). Intermediate values may be skipped: only the
// latest is kept. Any thread; one receiver from one task.
//
//   auto [tx, rx] = qv::rt::watch<Status>(Status{});
//   tx.send(next);
//   auto s = co_await rx.wait_for([](const Status& s) { return s.live; });
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <utility>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "qv/result.hpp"
#include "qv/rt/detail/cancelled.hpp"
#include "qv/rt/detail/waiter.hpp"

namespace qv::rt {

// Every sender is gone.
struct WatchClosed {
  friend bool operator==(WatchClosed, WatchClosed) = default;
};

namespace detail {

template <class T>
struct WatchShared {
  explicit WatchShared(T v) : value(std::move(v)) {}

  // Withdraws from one of the two wait lists.
  struct Side final : WaitOwner {
    Side(WatchShared& s, std::vector<WaiterPtr>& l) : shared(s), list(l) {}
    void withdraw(const Waiter* w) override {
      std::lock_guard lock(shared.mutex);
      drop(list, w);
    }
    WatchShared& shared;
    std::vector<WaiterPtr>& list;
  };

  // Guards `value` only; readers share it.
  mutable std::shared_mutex value_mutex;
  T value;
  // Guards everything below.
  std::mutex mutex;
  std::uint64_t version = 0;
  std::size_t senders = 0;
  std::size_t receivers = 0;
  std::vector<WaiterPtr> change_waiters;
  std::vector<WaiterPtr> close_waiters;
  Side change_side{*this, change_waiters};
  Side close_side{*this, close_waiters};

  static void wake_list(std::vector<WaiterPtr>& list) {
    wake_all(list);
  }
  static void drop(std::vector<WaiterPtr>& list, const Waiter* w) {
    std::erase_if(list, [w](const WaiterPtr& p) { return p.get() == w; });
  }

  // Suspends until `ready` (checked under `mutex`) holds. False when cancelled.
  template <class Ready>
  static boost::asio::awaitable<bool> wait(Ready ready, bool for_close,
                                           std::shared_ptr<WatchShared> self) {
    {
      std::lock_guard lock(self->mutex);
      if (ready()) co_return true;
    }
    for (;;) {
      bool done = false;
      auto enlist = [&](const WaiterPtr& w) {
        std::lock_guard lock(self->mutex);
        if (ready()) {
          done = true;
          return false;
        }
        (for_close ? self->close_waiters : self->change_waiters).push_back(w);
        return true;
      };
      std::shared_ptr<WaitOwner> owner(self, for_close ? &self->close_side : &self->change_side);
      if (!co_await suspend(enlist, std::move(owner))) co_return false;
      if (done) co_return true;
    }
  }
};

}  // namespace detail

template <class T>
class WatchReceiver;

template <class T>
class WatchSender {
 public:
  explicit WatchSender(std::shared_ptr<detail::WatchShared<T>> shared)
      : shared_(std::move(shared)) {
    std::lock_guard lock(shared_->mutex);
    ++shared_->senders;
  }
  WatchSender(const WatchSender& other) : WatchSender(other.shared_) {}
  WatchSender(WatchSender&& other) noexcept = default;
  WatchSender& operator=(WatchSender other) noexcept {
    std::swap(shared_, other.shared_);
    return *this;
  }
  ~WatchSender() {
    if (!shared_) return;
    std::lock_guard lock(shared_->mutex);
    if (--shared_->senders == 0) detail::WatchShared<T>::wake_list(shared_->change_waiters);
  }

  // Stores `value` and wakes every waiting receiver.
  void send(T value) const { replace(std::move(value)); }

  // Stores `value`, wakes every waiting receiver, and returns the value it replaced.
  T replace(T value) const {
    {
      std::unique_lock write(shared_->value_mutex);
      std::swap(shared_->value, value);
    }
    bump();
    return value;
  }

  // Changes the value in place (under the write lock; never wait inside `fn`).
  template <class Fn>
  void send_modify(Fn&& fn) const {
    {
      std::unique_lock write(shared_->value_mutex);
      std::forward<Fn>(fn)(shared_->value);
    }
    bump();
  }

  [[nodiscard]] T borrow() const {
    std::shared_lock read(shared_->value_mutex);
    return shared_->value;
  }

  [[nodiscard]] WatchReceiver<T> subscribe() const;
  [[nodiscard]] std::size_t receiver_count() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->receivers;
  }

  // Completes once no receiver is left. Throws system_error(operation_aborted) when
  // cancelled.
  [[nodiscard]] boost::asio::awaitable<void> closed() const {
    auto shared = shared_;
    auto* raw = shared.get();
    if (!co_await detail::WatchShared<T>::wait([raw] { return raw->receivers == 0; }, true, shared)) {
      detail::throw_cancelled();
    }
  }

 private:
  void bump() const {
    std::lock_guard lock(shared_->mutex);
    ++shared_->version;
    detail::WatchShared<T>::wake_list(shared_->change_waiters);
  }

  std::shared_ptr<detail::WatchShared<T>> shared_;
};

template <class T>
class WatchReceiver {
 public:
  WatchReceiver(std::shared_ptr<detail::WatchShared<T>> shared, std::uint64_t seen)
      : shared_(std::move(shared)), seen_(seen) {
    std::lock_guard lock(shared_->mutex);
    ++shared_->receivers;
  }
  WatchReceiver(const WatchReceiver& other) : WatchReceiver(other.shared_, other.seen_) {}
  WatchReceiver(WatchReceiver&& other) noexcept
      : shared_(std::move(other.shared_)), seen_(other.seen_) {}
  WatchReceiver& operator=(WatchReceiver other) noexcept {
    std::swap(shared_, other.shared_);
    std::swap(seen_, other.seen_);
    return *this;
  }
  ~WatchReceiver() {
    if (!shared_) return;
    std::lock_guard lock(shared_->mutex);
    if (--shared_->receivers == 0) detail::WatchShared<T>::wake_list(shared_->close_waiters);
  }

  // A copy of the latest value; does not mark it seen.
  [[nodiscard]] T borrow() const {
    std::shared_lock read(shared_->value_mutex);
    return shared_->value;
  }

  // A copy of the latest value, marked seen.
  [[nodiscard]] T borrow_and_update() {
    std::lock_guard lock(shared_->mutex);
    seen_ = shared_->version;
    std::shared_lock read(shared_->value_mutex);
    return shared_->value;
  }

  // Whether a value arrived since the last one seen.
  [[nodiscard]] bool has_changed() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->version != seen_;
  }

  void mark_seen() {
    std::lock_guard lock(shared_->mutex);
    seen_ = shared_->version;
  }

  // Waits for a version not yet seen and marks it seen; WatchClosed once every sender
  // is gone and nothing new is left. Throws system_error(operation_aborted) when
  // cancelled.
  [[nodiscard]] boost::asio::awaitable<Result<void, WatchClosed>> changed() {
    auto shared = shared_;
    auto* raw = shared.get();
    for (;;) {
      // Only looks; the version is marked seen once the wait resumes, so a cancelled
      // wait leaves the change for the next one.
      const std::uint64_t seen = seen_;
      auto ready = [raw, seen] { return raw->version != seen || raw->senders == 0; };
      if (!co_await detail::WatchShared<T>::wait(ready, false, shared)) detail::throw_cancelled();
      std::lock_guard lock(raw->mutex);
      if (raw->version != seen_) {
        seen_ = raw->version;
        co_return Result<void, WatchClosed>{};
      }
      if (raw->senders == 0) co_return fail(WatchClosed{});
    }
  }

  // The current value if `pred` holds for it, else the first later value for which it
  // does; marks it seen. WatchClosed when the senders go first.
  template <class Pred>
  [[nodiscard]] boost::asio::awaitable<Result<T, WatchClosed>> wait_for(Pred pred) {
    for (;;) {
      {
        std::lock_guard lock(shared_->mutex);
        seen_ = shared_->version;
        std::shared_lock read(shared_->value_mutex);
        if (pred(static_cast<const T&>(shared_->value))) co_return shared_->value;
      }
      auto r = co_await changed();
      if (!r) co_return fail(WatchClosed{});
    }
  }

 private:
  std::shared_ptr<detail::WatchShared<T>> shared_;
  std::uint64_t seen_;
};

template <class T>
WatchReceiver<T> WatchSender<T>::subscribe() const {
  std::uint64_t version;
  {
    std::lock_guard lock(shared_->mutex);
    version = shared_->version;
  }
  return WatchReceiver<T>(shared_, version);
}

// A watched value starting at `initial` (seen by the first receiver).
template <class T>
[[nodiscard]] std::pair<WatchSender<T>, WatchReceiver<T>> watch(T initial) {
  auto shared = std::make_shared<detail::WatchShared<T>>(std::move(initial));
  WatchSender<T> tx(shared);
  auto rx = tx.subscribe();
  return {std::move(tx), std::move(rx)};
}

}  // namespace qv::rt
