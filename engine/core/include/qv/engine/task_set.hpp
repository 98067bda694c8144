#pragma once
// The tasks the engine started: each runs detached, counted while it runs, and can be
// stopped at its next wait. The desktop shell's quit (and every test) stops them and
// waits for them before the runtime goes, so no task is left parked holding the engine.
// Any thread; wait_idle is awaited on the runtime.
#include <cstddef>
#include <mutex>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "qv/rt/spawn.hpp"
#include "qv/rt/watch.hpp"

namespace qv::engine {

class TaskSet {
 public:
  TaskSet();

  // Starts the task on `executor`; the handle also stops it alone.
  rt::AbortHandle spawn(const boost::asio::any_io_executor& executor, boost::asio::awaitable<void> task);
  // Stops every task at its current (or next) wait. Later spawns still run.
  void abort_all();
  // Completes once no task is running.
  [[nodiscard]] boost::asio::awaitable<void> wait_idle() const;
  // Completes once at most `n` tasks are running.
  [[nodiscard]] boost::asio::awaitable<void> wait_at_most(std::size_t n) const;
  [[nodiscard]] std::size_t running() const { return running_.borrow(); }

 private:
  rt::WatchSender<std::size_t> running_;
  std::mutex mutex_;
  std::vector<rt::AbortHandle> handles_;  // finished ones are dropped on the next spawn
};

}  // namespace qv::engine
