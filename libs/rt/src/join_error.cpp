#include "qv/rt/join_error.hpp"

#include <atomic>
#include <utility>

namespace qv::rt {

JoinError JoinError::panicked(std::uint64_t task_id, std::string message) {
  return JoinError{Kind::panicked, task_id, std::move(message)};
}

JoinError JoinError::cancelled(std::uint64_t task_id) {
  return JoinError{Kind::cancelled, task_id, {}};
}

std::string JoinError::text() const {
  std::string out = "task " + std::to_string(task_id);
  if (kind == Kind::cancelled) return out + " was cancelled";
  return out + " panicked with message " + message;
}

std::uint64_t next_task_id() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace qv::rt
