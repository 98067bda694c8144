#include "thread_support.hpp"

#include <utility>

#include "qv/log.hpp"
#include "qv/thread.hpp"

namespace qv::rt::detail {

std::thread start_thread(std::string name, std::function<void()> fn) {
  return qv::spawn_thread(std::move(name), std::move(fn));
}

void log_task_panic(std::uint64_t task_id, std::string_view message) {
  qv::log::error(log_target, "task panicked", {{"task", task_id}, {"message", message}});
}

}  // namespace qv::rt::detail
