#include "blocking_pool.hpp"

#include <system_error>
#include <utility>

#include <boost/asio/execution_context.hpp>

#include "thread_support.hpp"

namespace qv::rt::detail {

boost::asio::execution_context::id BlockingPool::id;

BlockingPool::BlockingPool(boost::asio::execution_context& ctx)
    : boost::asio::execution_context::service(ctx) {}

BlockingPool::~BlockingPool() { close(); }

void BlockingPool::configure(BlockingPoolOptions options) {
  std::lock_guard lock(mutex_);
  if (options.max_threads == 0) options.max_threads = 1;
  options_ = std::move(options);
}

void BlockingPool::submit(std::unique_ptr<BlockingJob> job) {
  std::unique_lock lock(mutex_);
  if (closed_) {
    lock.unlock();
    job->drop();
    return;
  }
  queue_.push_back(std::move(job));
  if (idle_ >= queue_.size() || threads_ >= options_.max_threads) {
    work_cv_.notify_one();
    return;
  }
  ++threads_;
  std::string name = options_.thread_name;
  lock.unlock();
  try {
    start_thread(std::move(name), [this] { worker(); }).detach();
  } catch (const std::system_error&) {
    // No thread to be had: the job waits for one of the threads already running, or
    // for the next submit when there are none.
    std::lock_guard relock(mutex_);
    --threads_;
    work_cv_.notify_one();
  }
}

void BlockingPool::worker() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (queue_.empty()) {
      if (closed_) break;
      ++idle_;
      const bool got = work_cv_.wait_for(lock, options_.keep_alive,
                                         [this] { return !queue_.empty() || closed_; });
      --idle_;
      if (!got) break;
      continue;
    }
    auto job = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    job->run();
    job.reset();
    lock.lock();
  }
  --threads_;
  exit_cv_.notify_all();
}

void BlockingPool::close() {
  std::deque<std::unique_ptr<BlockingJob>> dropped;
  {
    std::unique_lock lock(mutex_);
    closed_ = true;
    dropped.swap(queue_);
    work_cv_.notify_all();
  }
  for (auto& job : dropped) job->drop();
  dropped.clear();
  std::unique_lock lock(mutex_);
  exit_cv_.wait(lock, [this] { return threads_ == 0; });
}

void BlockingPool::shutdown() { close(); }

std::size_t BlockingPool::thread_count() {
  std::lock_guard lock(mutex_);
  return threads_;
}

void submit_blocking(boost::asio::execution_context& ctx, std::unique_ptr<BlockingJob> job) {
  boost::asio::use_service<BlockingPool>(ctx).submit(std::move(job));
}

}  // namespace qv::rt::detail
