#pragma once
// A broadcast channel: every receiver gets every value sent after it subscribed, in
// order. Values are shared (shared_ptr<const T>), never copied per receiver. The ring
// holds the last `capacity` values; a receiver that fell further behind is told how
// many it missed (Lagged{n}) once and then goes on with the oldest value still held.
// The channel closes when the last sender is gone; receivers first drain what is left.
// Senders and receivers may be used from any thread; one receiver from one task.
//
//   auto [tx, rx] = qv::rt::broadcast<std::string>(1024);
//   tx.send(std::make_shared<const std::string>("frame"));
//   auto got = co_await rx.recv();   // Result<shared_ptr<const string>, RecvError>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "qv/result.hpp"
#include "qv/rt/detail/cancelled.hpp"
#include "qv/rt/detail/waiter.hpp"

namespace qv::rt {

struct BroadcastRecvError {
  enum class Kind : std::uint8_t { lagged, closed, empty };
  Kind kind = Kind::closed;
  // Values skipped, for `lagged`.
  std::uint64_t missed = 0;

  [[nodiscard]] static BroadcastRecvError lagged(std::uint64_t n) { return {Kind::lagged, n}; }
  [[nodiscard]] static BroadcastRecvError closed() { return {Kind::closed, 0}; }
  [[nodiscard]] static BroadcastRecvError empty() { return {Kind::empty, 0}; }
  friend bool operator==(const BroadcastRecvError&, const BroadcastRecvError&) = default;
};

namespace detail {

template <class T>
struct BroadcastShared final : WaitOwner {
  explicit BroadcastShared(std::size_t cap) : ring(std::max<std::size_t>(cap, 1)) {}

  void withdraw(const Waiter* w) override {
    std::lock_guard lock(mutex);
    std::erase_if(waiters, [w](const WaiterPtr& p) { return p.get() == w; });
  }

  std::mutex mutex;
  std::vector<std::shared_ptr<const T>> ring;
  // Sequence number of the next value sent; value s lives in ring[s % size].
  std::uint64_t next = 0;
  std::size_t senders = 0;
  std::size_t receivers = 0;
  std::vector<WaiterPtr> waiters;

  [[nodiscard]] std::uint64_t oldest() const {
    return next > ring.size() ? next - ring.size() : 0;
  }

  void wake_all_locked() {
    wake_all(waiters);
  }

  // Takes the value at `cursor`, or tells why there is none. Under the lock.
  Result<std::shared_ptr<const T>, BroadcastRecvError> take_locked(std::uint64_t& cursor) {
    const std::uint64_t first = oldest();
    if (cursor < first) {
      const std::uint64_t missed = first - cursor;
      cursor = first;
      return fail(BroadcastRecvError::lagged(missed));
    }
    if (cursor < next) return ring[cursor++ % ring.size()];
    if (senders == 0) return fail(BroadcastRecvError::closed());
    return fail(BroadcastRecvError::empty());
  }
};

}  // namespace detail

template <class T>
class BroadcastReceiver;

template <class T>
class BroadcastSender {
 public:
  explicit BroadcastSender(std::shared_ptr<detail::BroadcastShared<T>> shared)
      : shared_(std::move(shared)) {
    std::lock_guard lock(shared_->mutex);
    ++shared_->senders;
  }
  BroadcastSender(const BroadcastSender& other) : BroadcastSender(other.shared_) {}
  BroadcastSender(BroadcastSender&& other) noexcept = default;
  BroadcastSender& operator=(BroadcastSender other) noexcept {
    std::swap(shared_, other.shared_);
    return *this;
  }
  ~BroadcastSender() { reset(); }

  // Sends to every receiver and returns how many there are (0: nobody listened, the
  // value still enters the ring for nobody). Never waits.
  std::size_t send(std::shared_ptr<const T> value) const {
    std::vector<detail::WaiterPtr> woken;
    std::shared_ptr<const T> replaced;
    std::size_t receivers;
    {
      std::lock_guard lock(shared_->mutex);
      auto& slot = shared_->ring[shared_->next % shared_->ring.size()];
      replaced = std::exchange(slot, std::move(value));
      ++shared_->next;
      receivers = shared_->receivers;
      woken.swap(shared_->waiters);
    }
    // Woken outside the lock, so the receivers can take the value while the rest are
    // still being woken.
    detail::wake_all(woken);
    return receivers;
  }
  std::size_t send(T value) const { return send(std::make_shared<const T>(std::move(value))); }

  // A receiver that gets the values sent from now on.
  [[nodiscard]] BroadcastReceiver<T> subscribe() const;
  [[nodiscard]] std::size_t receiver_count() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->receivers;
  }

 private:
  void reset() {
    if (!shared_) return;
    std::lock_guard lock(shared_->mutex);
    if (--shared_->senders == 0) shared_->wake_all_locked();
    // Keep `shared_` itself: the lock lives in it.
  }

  std::shared_ptr<detail::BroadcastShared<T>> shared_;
};

template <class T>
class BroadcastReceiver {
 public:
  using Value = std::shared_ptr<const T>;
  using Received = Result<Value, BroadcastRecvError>;

  BroadcastReceiver(std::shared_ptr<detail::BroadcastShared<T>> shared, std::uint64_t cursor)
      : shared_(std::move(shared)), cursor_(cursor) {}
  BroadcastReceiver(BroadcastReceiver&& other) noexcept
      : shared_(std::move(other.shared_)), cursor_(other.cursor_) {}
  BroadcastReceiver& operator=(BroadcastReceiver&& other) noexcept {
    if (this != &other) {
      reset();
      shared_ = std::move(other.shared_);
      cursor_ = other.cursor_;
    }
    return *this;
  }
  BroadcastReceiver(const BroadcastReceiver&) = delete;
  BroadcastReceiver& operator=(const BroadcastReceiver&) = delete;
  ~BroadcastReceiver() { reset(); }

  // The next value; lagged{n} once after falling behind; closed when every sender is
  // gone and nothing is left. Throws system_error(operation_aborted) when cancelled.
  [[nodiscard]] boost::asio::awaitable<Received> recv() {
    auto shared = shared_;
    if (detail::may_skip_suspend()) {
      auto r = try_recv();
      if (r || r.error().kind != BroadcastRecvError::Kind::empty) co_return r;
    }
    for (;;) {
      // Only looks; the cursor moves once the wait resumes, so a cancelled recv
      // consumes nothing.
      auto enlist = [&shared, this](const detail::WaiterPtr& w) {
        std::lock_guard lock(shared->mutex);
        if (cursor_ < shared->next || shared->senders == 0) return false;
        shared->waiters.push_back(w);
        return true;
      };
      if (!co_await detail::suspend(enlist, shared)) detail::throw_cancelled();
      std::lock_guard lock(shared->mutex);
      auto r = shared->take_locked(cursor_);
      if (r || r.error().kind != BroadcastRecvError::Kind::empty) co_return r;
    }
  }

  // Without waiting: a value, lagged, closed, or empty.
  [[nodiscard]] Received try_recv() {
    std::lock_guard lock(shared_->mutex);
    return shared_->take_locked(cursor_);
  }

  // Another receiver on the same channel, starting with the values sent from now on.
  [[nodiscard]] BroadcastReceiver resubscribe() const;

 private:
  void reset() {
    if (!shared_) return;
    std::lock_guard lock(shared_->mutex);
    --shared_->receivers;
  }

  std::shared_ptr<detail::BroadcastShared<T>> shared_;
  std::uint64_t cursor_;
};

template <class T>
BroadcastReceiver<T> BroadcastSender<T>::subscribe() const {
  std::lock_guard lock(shared_->mutex);
  ++shared_->receivers;
  return BroadcastReceiver<T>(shared_, shared_->next);
}

template <class T>
BroadcastReceiver<T> BroadcastReceiver<T>::resubscribe() const {
  std::lock_guard lock(shared_->mutex);
  ++shared_->receivers;
  return BroadcastReceiver<T>(shared_, shared_->next);
}

// A channel holding the last `capacity` values (at least 1), with one sender and one
// receiver; more come from copying the sender and subscribe().
template <class T>
[[nodiscard]] std::pair<BroadcastSender<T>, BroadcastReceiver<T>> broadcast(std::size_t capacity) {
  auto shared = std::make_shared<detail::BroadcastShared<T>>(capacity);
  BroadcastSender<T> tx(shared);
  auto rx = tx.subscribe();
  return {std::move(tx), std::move(rx)};
}

}  // namespace qv::rt
