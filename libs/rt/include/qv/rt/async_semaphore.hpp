#pragma once
// A counting semaphore for tasks, first come first served: a waiter queued earlier
// always gets its permit before a later one, and try_acquire never jumps the queue.
// A cancelled wait leaves the queue; a permit handed to a wait that is then cancelled
// goes to the next in line. Any thread.
#include <cstddef>
#include <memory>
#include <optional>

#include <boost/asio/awaitable.hpp>

namespace qv::rt {

class AsyncSemaphore;

// One permit, given back when destroyed (or by release()). Move-only; may outlive the
// semaphore object, not its use.
class SemaphorePermit {
 public:
  SemaphorePermit() = default;
  SemaphorePermit(SemaphorePermit&& other) noexcept;
  SemaphorePermit& operator=(SemaphorePermit&& other) noexcept;
  ~SemaphorePermit();

  void release();
  [[nodiscard]] bool held() const { return state_ != nullptr; }

  struct State;
  explicit SemaphorePermit(std::shared_ptr<State> state) : state_(std::move(state)) {}

 private:
  std::shared_ptr<State> state_;
};

class AsyncSemaphore {
 public:
  explicit AsyncSemaphore(std::size_t permits);
  AsyncSemaphore(const AsyncSemaphore&) = delete;
  AsyncSemaphore& operator=(const AsyncSemaphore&) = delete;

  // Waits for a permit. Throws system_error(operation_aborted) when cancelled.
  [[nodiscard]] boost::asio::awaitable<SemaphorePermit> acquire();
  // A permit now, or none when none is free or others are waiting.
  [[nodiscard]] std::optional<SemaphorePermit> try_acquire();
  [[nodiscard]] std::size_t available() const;
  // Tasks waiting now.
  [[nodiscard]] std::size_t waiting() const;

 private:
  std::shared_ptr<SemaphorePermit::State> state_;
};

}  // namespace qv::rt
