#pragma once
// The multi-threaded async runtime: one io_context run by N named worker threads, plus
// the elastic blocking pool behind run_blocking. Build it once per process (tests may
// build several); start, stop and join from the thread that owns it.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace boost::asio {
class io_context;
class any_io_executor;
}  // namespace boost::asio

namespace qv::rt {

struct RuntimeOptions {
  // 0 means one per hardware thread.
  std::size_t workers = 0;
  std::string thread_name = "quorvel-rt";
  std::size_t max_blocking_threads = 256;
  std::chrono::milliseconds blocking_keep_alive{10'000};
  std::string blocking_thread_name = "quorvel-blocking";
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  // Stops and joins.
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Starts the worker threads; they run until stop(), also when nothing is queued.
  void start();
  // Asks the workers to return; tasks parked at a wait stay parked. Any thread.
  void stop();
  // Waits for the workers, then closes the blocking pool: jobs not started are dropped
  // (their callers see "cancelled"), started jobs run to their end.
  void join();

  [[nodiscard]] boost::asio::io_context& context();
  [[nodiscard]] boost::asio::any_io_executor executor();
  [[nodiscard]] std::size_t worker_count() const;
  // Blocking-pool threads alive now.
  [[nodiscard]] std::size_t blocking_thread_count();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qv::rt
