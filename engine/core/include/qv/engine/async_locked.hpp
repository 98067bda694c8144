#pragma once
// A value behind an async lock with one permit: the only kind of engine lock that may
// be held across waits (a store write, a send). Waiters are served first come first
// served; a cancelled waiter leaves the queue. Await lock() on the runtime.
#include <utility>

#include <boost/asio/awaitable.hpp>

#include "qv/rt/async_mutex.hpp"

namespace qv::engine {

template <class T>
class AsyncLockedGuard {
 public:
  AsyncLockedGuard(rt::AsyncMutexGuard guard, T& value) : guard_(std::move(guard)), value_(&value) {}
  [[nodiscard]] T& operator*() const { return *value_; }
  [[nodiscard]] T* operator->() const { return value_; }
  // Gives the permit back before the guard is dropped.
  void unlock() { guard_.unlock(); }

 private:
  rt::AsyncMutexGuard guard_;
  T* value_;
};

template <class T>
class AsyncLocked {
 public:
  AsyncLocked() = default;
  explicit AsyncLocked(T value) : value_(std::move(value)) {}

  // Throws system_error(operation_aborted) when cancelled.
  [[nodiscard]] boost::asio::awaitable<AsyncLockedGuard<T>> lock() {
    rt::AsyncMutexGuard guard = co_await mutex_.lock();
    co_return AsyncLockedGuard<T>(std::move(guard), value_);
  }
  [[nodiscard]] bool is_locked() const { return mutex_.is_locked(); }

  // Only while nothing else can reach the value (construction, tests).
  [[nodiscard]] T& unguarded() { return value_; }

 private:
  rt::AsyncMutex mutex_;
  T value_{};
};

}  // namespace qv::engine
