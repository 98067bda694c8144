#pragma once
// A channel for exactly one value. The receiver notices a sender dropped without
// sending (OneshotClosed); the sender notices a receiver that is gone (send hands the
// value back). Either end may be used from any thread.
//
//   auto [tx, rx] = qv::rt::oneshot<Reply>();
//   tx.send(reply);
//   Result<Reply, OneshotClosed> got = co_await rx.recv();
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <variant>

#include <boost/asio/awaitable.hpp>

#include "qv/result.hpp"
#include "qv/rt/detail/cancelled.hpp"
#include "qv/rt/detail/waiter.hpp"

namespace qv::rt {

// The sender went away without sending, or the value was already taken.
struct OneshotClosed {
  friend bool operator==(OneshotClosed, OneshotClosed) = default;
};

// try_recv found nothing yet (the sender is still there).
struct OneshotEmpty {
  friend bool operator==(OneshotEmpty, OneshotEmpty) = default;
};

namespace detail {
template <class T>
struct OneshotShared final : WaitOwner {
  void withdraw(const Waiter* w) override {
    std::lock_guard lock(mutex);
    if (waiter.get() == w) waiter.reset();
  }

  std::mutex mutex;
  std::optional<T> value;
  bool sender_gone = false;
  bool receiver_gone = false;
  WaiterPtr waiter;

  void wake_locked() {
    if (waiter) wake(waiter);
    waiter.reset();
  }
};
}  // namespace detail

template <class T>
class OneshotSender {
 public:
  explicit OneshotSender(std::shared_ptr<detail::OneshotShared<T>> shared)
      : shared_(std::move(shared)) {}
  OneshotSender(OneshotSender&&) noexcept = default;
  OneshotSender& operator=(OneshotSender&& other) noexcept {
    if (this != &other) {
      close();
      shared_ = std::move(other.shared_);
    }
    return *this;
  }
  OneshotSender(const OneshotSender&) = delete;
  OneshotSender& operator=(const OneshotSender&) = delete;
  ~OneshotSender() { close(); }

  // Delivers the value; hands it back when the receiver is gone. Consumes the sender.
  Result<void, T> send(T value) {
    auto shared = std::move(shared_);
    if (!shared) return fail(std::move(value));
    std::lock_guard lock(shared->mutex);
    shared->sender_gone = true;
    if (shared->receiver_gone) return fail(std::move(value));
    shared->value.emplace(std::move(value));
    shared->wake_locked();
    return {};
  }

  // Whether the receiver is gone, so a send would be wasted.
  [[nodiscard]] bool is_closed() const {
    if (!shared_) return true;
    std::lock_guard lock(shared_->mutex);
    return shared_->receiver_gone;
  }

 private:
  void close() {
    if (!shared_) return;
    auto shared = std::move(shared_);
    std::lock_guard lock(shared->mutex);
    shared->sender_gone = true;
    shared->wake_locked();
  }

  std::shared_ptr<detail::OneshotShared<T>> shared_;
};

template <class T>
class OneshotReceiver {
 public:
  explicit OneshotReceiver(std::shared_ptr<detail::OneshotShared<T>> shared)
      : shared_(std::move(shared)) {}
  OneshotReceiver(OneshotReceiver&&) noexcept = default;
  OneshotReceiver& operator=(OneshotReceiver&& other) noexcept {
    if (this != &other) {
      close();
      shared_ = std::move(other.shared_);
    }
    return *this;
  }
  OneshotReceiver(const OneshotReceiver&) = delete;
  OneshotReceiver& operator=(const OneshotReceiver&) = delete;
  ~OneshotReceiver() { close(); }

  // The value, or OneshotClosed when the sender went without sending. Throws
  // system_error(operation_aborted) when cancelled; the value, if it comes, stays
  // for the next recv.
  [[nodiscard]] boost::asio::awaitable<Result<T, OneshotClosed>> recv() {
    auto shared = shared_;
    if (!shared) co_return fail(OneshotClosed{});
    auto enlist = [&shared](const detail::WaiterPtr& w) {
      std::lock_guard lock(shared->mutex);
      if (shared->value || shared->sender_gone) return false;
      shared->waiter = w;
      return true;
    };
    if (!co_await detail::suspend(enlist, shared)) detail::throw_cancelled();
    std::lock_guard lock(shared->mutex);
    if (!shared->value) co_return fail(OneshotClosed{});
    T value = std::move(*shared->value);
    shared->value.reset();
    co_return value;
  }

  // The value if it is there; OneshotEmpty while the sender may still send;
  // OneshotClosed when it never will.
  [[nodiscard]] Result<T, std::variant<OneshotEmpty, OneshotClosed>> try_recv() {
    using E = std::variant<OneshotEmpty, OneshotClosed>;
    if (!shared_) return fail(E{OneshotClosed{}});
    std::lock_guard lock(shared_->mutex);
    if (shared_->value) {
      T value = std::move(*shared_->value);
      shared_->value.reset();
      return value;
    }
    if (shared_->sender_gone) return fail(E{OneshotClosed{}});
    return fail(E{OneshotEmpty{}});
  }

 private:
  void close() {
    if (!shared_) return;
    auto shared = std::move(shared_);
    std::lock_guard lock(shared->mutex);
    shared->receiver_gone = true;
  }

  std::shared_ptr<detail::OneshotShared<T>> shared_;
};

template <class T>
[[nodiscard]] std::pair<OneshotSender<T>, OneshotReceiver<T>> oneshot() {
  auto shared = std::make_shared<detail::OneshotShared<T>>();
  return {OneshotSender<T>(shared), OneshotReceiver<T>(shared)};
}

}  // namespace qv::rt
