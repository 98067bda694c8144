#include "qv/rt/runtime.hpp"

#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

#include "blocking_pool.hpp"
#include "thread_support.hpp"

namespace asio = boost::asio;

namespace qv::rt {

struct Runtime::Impl {
  RuntimeOptions options;
  asio::io_context io;
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> guard;
  std::vector<std::thread> workers;
  bool joined = false;

  explicit Impl(RuntimeOptions o)
      : options(std::move(o)),
        io(static_cast<int>(options.workers)) {}
};

namespace {
std::size_t worker_total(std::size_t asked) {
  if (asked > 0) return asked;
  const unsigned hw = std::thread::hardware_concurrency();
  return hw == 0 ? 1 : hw;
}
}  // namespace

Runtime::Runtime(RuntimeOptions options) {
  options.workers = worker_total(options.workers);
  impl_ = std::make_unique<Impl>(std::move(options));
  asio::use_service<detail::BlockingPool>(impl_->io).configure(detail::BlockingPoolOptions{
      impl_->options.max_blocking_threads, impl_->options.blocking_keep_alive,
      impl_->options.blocking_thread_name});
}

Runtime::~Runtime() {
  stop();
  join();
}

void Runtime::start() {
  if (!impl_->workers.empty() || impl_->joined) return;
  impl_->guard.emplace(impl_->io.get_executor());
  for (std::size_t i = 0; i < impl_->options.workers; ++i) {
    impl_->workers.push_back(detail::start_thread(impl_->options.thread_name, [this] {
      // A task's exception never reaches here: every spawn helper catches at its
      // boundary. Anything else is a bug in the runtime itself.
      impl_->io.run();
    }));
  }
}

void Runtime::stop() {
  impl_->guard.reset();
  impl_->io.stop();
}

void Runtime::join() {
  for (auto& t : impl_->workers) {
    if (t.joinable()) t.join();
  }
  impl_->workers.clear();
  if (impl_->joined) return;
  impl_->joined = true;
  asio::use_service<detail::BlockingPool>(impl_->io).close();
}

asio::io_context& Runtime::context() { return impl_->io; }

asio::any_io_executor Runtime::executor() { return impl_->io.get_executor(); }

std::size_t Runtime::worker_count() const { return impl_->options.workers; }

std::size_t Runtime::blocking_thread_count() {
  return asio::use_service<detail::BlockingPool>(impl_->io).thread_count();
}

}  // namespace qv::rt
