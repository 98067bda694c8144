#pragma once
// A bounded many-to-one queue. send() waits while the queue is full, first come first
// served; try_send() never waits. When the receiver is gone (or closed) sends fail and
// hand the value back; when every sender is gone the receiver drains what is left and
// then gets nothing (nullopt). Senders from any thread; the receiver from one task.
//
//   auto [tx, rx] = qv::rt::mpsc<Event>(4096);
//   if (!co_await tx.send(event)) { /* the receiver is gone */ }
//   while (auto ev = co_await rx.recv()) handle(*ev);
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include <boost/asio/awaitable.hpp>

#include "qv/result.hpp"
#include "qv/rt/detail/cancelled.hpp"
#include "qv/rt/detail/waiter.hpp"

namespace qv::rt {

// The receiver is gone or closed; the value comes back.
template <class T>
struct MpscSendError {
  T value;
};

template <class T>
struct MpscTrySendError {
  enum class Kind : std::uint8_t { full, closed };
  Kind kind;
  T value;
};

enum class MpscTryRecvError : std::uint8_t { empty, disconnected };

namespace detail {

template <class T>
struct MpscShared {
  explicit MpscShared(std::size_t cap) : capacity(std::max<std::size_t>(cap, 1)) {}

  struct SendSide final : WaitOwner {
    explicit SendSide(MpscShared& s) : shared(s) {}
    void withdraw(const Waiter* w) override {
      std::lock_guard lock(shared.mutex);
      std::erase_if(shared.send_waiters, [w](const WaiterPtr& p) { return p.get() == w; });
    }
    // Given a slot, then cancelled: the slot goes to the next in line.
    void pass_on() override {
      std::lock_guard lock(shared.mutex);
      if (shared.closed) return;
      --shared.reserved;
      shared.hand_slot_locked();
    }
    MpscShared& shared;
  };
  struct RecvSide final : WaitOwner {
    explicit RecvSide(MpscShared& s) : shared(s) {}
    void withdraw(const Waiter* w) override {
      std::lock_guard lock(shared.mutex);
      if (shared.recv_waiter.get() == w) shared.recv_waiter.reset();
    }
    MpscShared& shared;
  };

  std::mutex mutex;
  const std::size_t capacity;
  std::deque<T> items;
  // Slots promised to woken senders that have not pushed yet.
  std::size_t reserved = 0;
  std::deque<WaiterPtr> send_waiters;
  WaiterPtr recv_waiter;
  std::size_t senders = 0;
  bool closed = false;
  SendSide send_side{*this};
  RecvSide recv_side{*this};

  [[nodiscard]] bool has_room() const { return items.size() + reserved < capacity; }

  // Gives a free slot to the first waiting sender. Under the lock.
  void hand_slot_locked() {
    while (has_room() && !send_waiters.empty()) {
      auto w = std::move(send_waiters.front());
      send_waiters.pop_front();
      if (wake(w)) ++reserved;
    }
  }

  void push_locked(T value) {
    items.push_back(std::move(value));
    if (recv_waiter) wake(recv_waiter);
    recv_waiter.reset();
  }

  void close_locked() {
    closed = true;
    for (auto& w : send_waiters) wake(w);
    send_waiters.clear();
    reserved = 0;
  }
};

}  // namespace detail

template <class T>
class MpscSender {
 public:
  explicit MpscSender(std::shared_ptr<detail::MpscShared<T>> shared) : shared_(std::move(shared)) {
    std::lock_guard lock(shared_->mutex);
    ++shared_->senders;
  }
  MpscSender(const MpscSender& other) : MpscSender(other.shared_) {}
  MpscSender(MpscSender&& other) noexcept = default;
  MpscSender& operator=(MpscSender other) noexcept {
    std::swap(shared_, other.shared_);
    return *this;
  }
  ~MpscSender() {
    if (!shared_) return;
    std::lock_guard lock(shared_->mutex);
    if (--shared_->senders == 0 && shared_->recv_waiter) {
      detail::wake(shared_->recv_waiter);
      shared_->recv_waiter.reset();
    }
  }

  // Queues the value, waiting while the queue is full. Throws
  // system_error(operation_aborted) when cancelled; the value is then not sent.
  [[nodiscard]] boost::asio::awaitable<Result<void, MpscSendError<T>>> send(T value) {
    auto shared = shared_;
    if (detail::may_skip_suspend()) {
      std::lock_guard lock(shared->mutex);
      if (shared->closed) co_return fail(MpscSendError<T>{std::move(value)});
      if (shared->send_waiters.empty() && shared->has_room()) {
        shared->push_locked(std::move(value));
        co_return Result<void, MpscSendError<T>>{};
      }
    }
    // A slot is reserved first and filled only once the send resumes, so a send that
    // is cancelled (for instance by losing a select) never delivers its value.
    auto enlist = [&shared](const detail::WaiterPtr& w) {
      std::lock_guard lock(shared->mutex);
      if (shared->closed) return false;
      if (shared->send_waiters.empty() && shared->has_room()) {
        ++shared->reserved;
        return false;
      }
      shared->send_waiters.push_back(w);
      return true;
    };
    std::shared_ptr<detail::WaitOwner> owner(shared, &shared->send_side);
    if (!co_await detail::suspend(enlist, std::move(owner))) detail::throw_cancelled();
    std::lock_guard lock(shared->mutex);
    if (shared->closed) co_return fail(MpscSendError<T>{std::move(value)});
    --shared->reserved;
    shared->push_locked(std::move(value));
    co_return Result<void, MpscSendError<T>>{};
  }

  // Queues the value when there is room now and nobody is waiting before us.
  Result<void, MpscTrySendError<T>> try_send(T value) const {
    using E = MpscTrySendError<T>;
    std::lock_guard lock(shared_->mutex);
    if (shared_->closed) return fail(E{E::Kind::closed, std::move(value)});
    if (!shared_->send_waiters.empty() || !shared_->has_room()) {
      return fail(E{E::Kind::full, std::move(value)});
    }
    shared_->push_locked(std::move(value));
    return {};
  }

  // Whether the receiver is gone or closed.
  [[nodiscard]] bool is_closed() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->closed;
  }

 private:
  std::shared_ptr<detail::MpscShared<T>> shared_;
};

template <class T>
class MpscReceiver {
 public:
  explicit MpscReceiver(std::shared_ptr<detail::MpscShared<T>> shared)
      : shared_(std::move(shared)) {}
  MpscReceiver(MpscReceiver&&) noexcept = default;
  MpscReceiver& operator=(MpscReceiver&& other) noexcept {
    if (this != &other) {
      drop();
      shared_ = std::move(other.shared_);
    }
    return *this;
  }
  MpscReceiver(const MpscReceiver&) = delete;
  MpscReceiver& operator=(const MpscReceiver&) = delete;
  // Closes the queue and drops what it holds.
  ~MpscReceiver() { drop(); }

  // The next value; nullopt once every sender is gone (or the queue is closed) and the
  // queue is empty. Throws system_error(operation_aborted) when cancelled.
  [[nodiscard]] boost::asio::awaitable<std::optional<T>> recv() {
    auto shared = shared_;
    if (detail::may_skip_suspend()) {
      std::lock_guard lock(shared->mutex);
      if (!shared->items.empty()) {
        std::optional<T> got(std::move(shared->items.front()));
        shared->items.pop_front();
        shared->hand_slot_locked();
        co_return got;
      }
    }
    for (;;) {
      // Only looks; the value is taken once the wait resumes, so a cancelled recv
      // takes nothing.
      auto enlist = [&shared](const detail::WaiterPtr& w) {
        std::lock_guard lock(shared->mutex);
        if (!shared->items.empty() || shared->senders == 0 || shared->closed) return false;
        shared->recv_waiter = w;
        return true;
      };
      std::shared_ptr<detail::WaitOwner> owner(shared, &shared->recv_side);
      if (!co_await detail::suspend(enlist, std::move(owner))) detail::throw_cancelled();
      std::lock_guard lock(shared->mutex);
      if (!shared->items.empty()) {
        std::optional<T> got(std::move(shared->items.front()));
        shared->items.pop_front();
        shared->hand_slot_locked();
        co_return got;
      }
      if (shared->senders == 0 || shared->closed) co_return std::nullopt;
    }
  }

  [[nodiscard]] Result<T, MpscTryRecvError> try_recv() {
    std::lock_guard lock(shared_->mutex);
    if (!shared_->items.empty()) {
      T value = std::move(shared_->items.front());
      shared_->items.pop_front();
      shared_->hand_slot_locked();
      return value;
    }
    if (shared_->senders == 0 || shared_->closed) return fail(MpscTryRecvError::disconnected);
    return fail(MpscTryRecvError::empty);
  }

  // Refuses further sends; what is queued can still be received.
  void close() {
    std::lock_guard lock(shared_->mutex);
    shared_->close_locked();
  }

  [[nodiscard]] std::size_t size() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->items.size();
  }

 private:
  void drop() {
    if (!shared_) return;
    std::deque<T> left;
    {
      std::lock_guard lock(shared_->mutex);
      shared_->close_locked();
      left.swap(shared_->items);
    }
    shared_.reset();
  }

  std::shared_ptr<detail::MpscShared<T>> shared_;
};

// A queue holding at most `capacity` values (at least 1).
template <class T>
[[nodiscard]] std::pair<MpscSender<T>, MpscReceiver<T>> mpsc(std::size_t capacity) {
  auto shared = std::make_shared<detail::MpscShared<T>>(capacity);
  return {MpscSender<T>(shared), MpscReceiver<T>(shared)};
}

}  // namespace qv::rt
