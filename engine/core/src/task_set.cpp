#include "qv/engine/task_set.hpp"

#include <algorithm>
#include <utility>

#include <boost/asio/any_io_executor.hpp>

namespace qv::engine {
namespace {

rt::WatchSender<std::size_t> counter() {
  auto [tx, rx] = rt::watch<std::size_t>(0);
  return std::move(tx);
}

// Counts the task down however it ends: done, stopped or thrown.
boost::asio::awaitable<void> counted(boost::asio::awaitable<void> task, rt::WatchSender<std::size_t> running) {
  struct Done {
    rt::WatchSender<std::size_t>& running;
    ~Done() {
      running.send_modify([](std::size_t& n) { --n; });
    }
  } done{running};
  co_await std::move(task);
}

}  // namespace

TaskSet::TaskSet() : running_(counter()) {}

rt::AbortHandle TaskSet::spawn(const boost::asio::any_io_executor& executor, boost::asio::awaitable<void> task) {
  running_.send_modify([](std::size_t& n) { ++n; });
  rt::AbortHandle handle = rt::spawn_abortable(executor, counted(std::move(task), running_));
  std::lock_guard lock(mutex_);
  std::erase_if(handles_, [](const rt::AbortHandle& h) { return h.is_finished(); });
  handles_.push_back(handle);
  return handle;
}

void TaskSet::abort_all() {
  std::vector<rt::AbortHandle> handles;
  {
    std::lock_guard lock(mutex_);
    handles = handles_;
  }
  for (const auto& h : handles) h.abort();
}

boost::asio::awaitable<void> TaskSet::wait_idle() const { return wait_at_most(0); }

boost::asio::awaitable<void> TaskSet::wait_at_most(std::size_t n) const {
  auto rx = running_.subscribe();
  auto reached = co_await rx.wait_for([n](std::size_t running) { return running <= n; });
  (void)reached;
}

}  // namespace qv::engine
