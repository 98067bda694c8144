#include "qv/rt/spawn.hpp"

#include <atomic>
#include <string>

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/system/system_error.hpp>

#include "thread_support.hpp"

namespace asio = boost::asio;

namespace qv::rt {

namespace {

struct TaskEnd {
  std::uint64_t id;
  void operator()(const std::exception_ptr& e) const {
    if (!e) return;
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      detail::log_task_panic(id, ex.what());
    } catch (...) {
      detail::log_task_panic(id, "unknown exception");
    }
  }
};

}  // namespace

void spawn(asio::any_io_executor ex, asio::awaitable<void> task) {
  asio::co_spawn(ex, std::move(task), TaskEnd{next_task_id()});
}

struct AbortHandle::State {
  explicit State(asio::any_io_executor ex) : strand(asio::make_strand(ex)) {}
  asio::strand<asio::any_io_executor> strand;
  // Used on the strand only.
  asio::cancellation_signal signal;
  std::atomic<bool> finished{false};
};

void AbortHandle::abort() const {
  asio::post(state_->strand, [state = state_] {
    if (!state->finished.load()) state->signal.emit(asio::cancellation_type::terminal);
  });
}

bool AbortHandle::is_finished() const { return state_->finished.load(); }

AbortHandle spawn_abortable(asio::any_io_executor ex, asio::awaitable<void> task) {
  auto state = std::make_shared<AbortHandle::State>(ex);
  const std::uint64_t id = next_task_id();
  // The task runs on the strand so that an abort lands between its steps, never
  // while it is running on another thread.
  asio::co_spawn(state->strand, std::move(task),
                 asio::bind_cancellation_slot(
                     state->signal.slot(), [state, id](const std::exception_ptr& e) {
                       state->finished.store(true);
                       if (!e) return;
                       try {
                         std::rethrow_exception(e);
                       } catch (const boost::system::system_error& err) {
                         if (err.code() == asio::error::operation_aborted) return;
                         detail::log_task_panic(id, err.what());
                       } catch (const std::exception& err) {
                         detail::log_task_panic(id, err.what());
                       } catch (...) {
                         detail::log_task_panic(id, "unknown exception");
                       }
                     }));
  return AbortHandle(std::move(state));
}

}  // namespace qv::rt
