#pragma once
// A bounded queue of formatted lines drained by its own "quorvel-log" thread. Callers
// never wait: a full queue drops the line. Any thread may push or flush.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace qv::log::detail {

class LineWriter {
 public:
  static constexpr std::size_t kCapacity = 8192;
  using Sink = std::function<void(const std::string& line)>;

  explicit LineWriter(Sink sink, std::size_t capacity = kCapacity);
  ~LineWriter();  // writes what is queued, then stops the thread
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;

  // False when the queue is full or the writer stopped; the line is then dropped.
  bool try_push(std::string line);
  // Asks the thread to answer once everything queued before is written: retries every
  // 5 ms while the queue is full, gives up at `deadline`, and waits for the answer until
  // then. True when the writer answered.
  bool flush_until(std::chrono::steady_clock::time_point deadline);
  // Writes out everything queued, then ends the thread. Idempotent.
  void stop();

 private:
  struct Request {
    std::string line;
    std::shared_ptr<std::promise<void>> done;  // set for a flush request
  };
  void run();

  Sink sink_;
  std::size_t capacity_;
  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<Request> queue_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace qv::log::detail
