#pragma once
// A lock for tasks that may be held across waits, first come first served. A cancelled
// lock() leaves the queue. Guards data kept beside it; any thread.
#include <optional>

#include <boost/asio/awaitable.hpp>

#include "qv/rt/async_semaphore.hpp"

namespace qv::rt {

// Holds the lock; unlocks when destroyed.
class AsyncMutexGuard {
 public:
  explicit AsyncMutexGuard(SemaphorePermit permit) : permit_(std::move(permit)) {}
  void unlock() { permit_.release(); }
  [[nodiscard]] bool owns_lock() const { return permit_.held(); }

 private:
  SemaphorePermit permit_;
};

class AsyncMutex {
 public:
  AsyncMutex() : sem_(1) {}

  // Throws system_error(operation_aborted) when cancelled.
  [[nodiscard]] boost::asio::awaitable<AsyncMutexGuard> lock();
  [[nodiscard]] std::optional<AsyncMutexGuard> try_lock();
  [[nodiscard]] bool is_locked() const { return sem_.available() == 0; }

 private:
  AsyncSemaphore sem_;
};

}  // namespace qv::rt
