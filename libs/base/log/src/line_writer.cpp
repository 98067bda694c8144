#include "line_writer.hpp"

#include <utility>

#include "qv/thread.hpp"

namespace qv::log::detail {

LineWriter::LineWriter(Sink sink, std::size_t capacity) : sink_(std::move(sink)), capacity_(capacity) {
  thread_ = spawn_thread("quorvel-log", [this] { run(); });
}

LineWriter::~LineWriter() { stop(); }

bool LineWriter::try_push(std::string line) {
  {
    std::lock_guard lock(mu_);
    if (stopping_ || queue_.size() >= capacity_) return false;
    queue_.push_back({std::move(line), nullptr});
  }
  cv_.notify_one();
  return true;
}

bool LineWriter::flush_until(std::chrono::steady_clock::time_point deadline) {
  auto done = std::make_shared<std::promise<void>>();
  auto answered = done->get_future();
  while (true) {
    {
      std::lock_guard lock(mu_);
      if (stopping_) return false;
      if (queue_.size() < capacity_) {
        queue_.push_back({{}, done});
        break;
      }
    }
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  cv_.notify_one();
  return answered.wait_until(deadline) == std::future_status::ready;
}

void LineWriter::stop() {
  {
    std::lock_guard lock(mu_);
    stopping_ = true;
  }
  cv_.notify_one();
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void LineWriter::run() {
  std::unique_lock lock(mu_);
  while (true) {
    cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping with nothing left
    Request req = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    if (req.done) {
      req.done->set_value();
    } else {
      sink_(req.line);
    }
    lock.lock();
  }
}

}  // namespace qv::log::detail
