#pragma once
// The elastic pool behind run_blocking: one per execution context, as an Asio service.
// A job gets an idle thread or a new one (up to `max_threads`), so jobs never wait for
// other jobs until the cap is reached; idle threads leave after `keep_alive`.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include <boost/asio/execution_context.hpp>

#include "qv/rt/detail/blocking_job.hpp"

namespace qv::rt::detail {

struct BlockingPoolOptions {
  std::size_t max_threads = 256;
  std::chrono::milliseconds keep_alive{10'000};
  std::string thread_name = "quorvel-blocking";
};

class BlockingPool : public boost::asio::execution_context::service {
 public:
  using key_type = BlockingPool;
  static boost::asio::execution_context::id id;

  explicit BlockingPool(boost::asio::execution_context& ctx);
  ~BlockingPool() override;

  void configure(BlockingPoolOptions options);
  void submit(std::unique_ptr<BlockingJob> job);
  // Drops the queued jobs and waits for the running ones to end. Idempotent.
  void close();

  // Threads alive now (for tests and benchmarks).
  [[nodiscard]] std::size_t thread_count();

 private:
  void shutdown() override;
  void worker();

  std::mutex mutex_;
  std::condition_variable work_cv_;
  std::condition_variable exit_cv_;
  std::deque<std::unique_ptr<BlockingJob>> queue_;
  BlockingPoolOptions options_;
  std::size_t threads_ = 0;
  std::size_t idle_ = 0;
  bool closed_ = false;
};

}  // namespace qv::rt::detail
