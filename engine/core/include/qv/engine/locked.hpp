#pragma once
// Values behind a blocking lock, reached only through a guard. Locked<T> has one
// mutex; RwLocked<T> has a reader-writer lock. Hold a guard only for in-memory work:
// never across a co_await, a send or a store call, and never two guards at once.
// Any thread.
#include <mutex>
#include <shared_mutex>
#include <utility>

namespace qv::engine {

template <class T>
class LockedGuard {
 public:
  LockedGuard(std::unique_lock<std::mutex> lock, T& value) : lock_(std::move(lock)), value_(&value) {}
  [[nodiscard]] T& operator*() const { return *value_; }
  [[nodiscard]] T* operator->() const { return value_; }

 private:
  std::unique_lock<std::mutex> lock_;
  T* value_;
};

template <class T>
class ReadGuard {
 public:
  ReadGuard(std::shared_lock<std::shared_mutex> lock, const T& value) : lock_(std::move(lock)), value_(&value) {}
  [[nodiscard]] const T& operator*() const { return *value_; }
  [[nodiscard]] const T* operator->() const { return value_; }

 private:
  std::shared_lock<std::shared_mutex> lock_;
  const T* value_;
};

template <class T>
class WriteGuard {
 public:
  WriteGuard(std::unique_lock<std::shared_mutex> lock, T& value) : lock_(std::move(lock)), value_(&value) {}
  [[nodiscard]] T& operator*() const { return *value_; }
  [[nodiscard]] T* operator->() const { return value_; }

 private:
  std::unique_lock<std::shared_mutex> lock_;
  T* value_;
};

template <class T>
class Locked {
 public:
  Locked() = default;
  explicit Locked(T value) : value_(std::move(value)) {}

  [[nodiscard]] LockedGuard<T> lock() { return {std::unique_lock(mutex_), value_}; }
  // A copy taken under the lock.
  [[nodiscard]] T get() const {
    std::lock_guard lock(mutex_);
    return value_;
  }
  void set(T value) {
    std::lock_guard lock(mutex_);
    value_ = std::move(value);
  }

 private:
  mutable std::mutex mutex_;
  T value_{};
};

template <class T>
class RwLocked {
 public:
  RwLocked() = default;
  explicit RwLocked(T value) : value_(std::move(value)) {}

  [[nodiscard]] ReadGuard<T> read() const { return {std::shared_lock(mutex_), value_}; }
  [[nodiscard]] WriteGuard<T> write() { return {std::unique_lock(mutex_), value_}; }
  // A copy taken under the read side.
  [[nodiscard]] T get() const {
    std::shared_lock lock(mutex_);
    return value_;
  }
  void set(T value) {
    std::unique_lock lock(mutex_);
    value_ = std::move(value);
  }

 private:
  mutable std::shared_mutex mutex_;
  T value_{};
};

}  // namespace qv::engine
